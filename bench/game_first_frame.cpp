// The game's entry, as in window/main.cpp, plus the first-frame marker: the
// frame is complete once all six shop pictures have been drawn.
#include <memory>
#include <vector>

#include "application.h"
#include "first_frame_marker.h"
#include "picture_box.h"
#include "unit1.h"
#ifdef Q_OS_WASM
#include "layout_table.h"
#include "web_page.h"
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_WASM
    // As the web's entry (window/main.cpp): the application lives as long as the page.
    FitPageToWindow(QSize(FormClientWidth, FormClientHeight));
    auto* application = new TApplication(argc, argv);
#else
    auto application = std::make_unique<TApplication>(argc, argv);
#endif
    TFirstFrameMarker& marker = TFirstFrameMarker::Instance();
    marker.Mark("application");
    auto prepare = [&marker](TForm1& Form1) {
        marker.Mark("form");
        std::vector<TPictureBox*> shop;
        for (const TCarOffer& offer : CarCatalogue) shop.push_back(Form1.ShopPictureOf(offer.car));
#ifdef DROBI_HIDE_SHOP_PICTURES
        // Never drawn, never decoded: the rest of the window on its own.
        for (TPictureBox* box : shop) box->hide();
#else
        marker.SetPictures(std::vector<QObject*>(shop.begin(), shop.end()));
        marker.SetComplete([shop] {
            for (const TPictureBox* box : shop) {
                if (box->DecodedSize().isEmpty()) return false;
            }
            return true;
        });
#endif
    };
#ifdef Q_OS_WASM
    return application->ShowWindow(prepare) ? QApplication::exec() : 1;
#else
    application->Run(prepare);
    return 0;
#endif
}
