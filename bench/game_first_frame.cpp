// The game's entry, as in window/main.cpp, plus the first-frame marker: the
// frame is complete once all six shop pictures have been drawn.
#include <vector>

#include "application.h"
#include "first_frame_marker.h"
#include "picture_box.h"
#include "unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TFirstFrameMarker& marker = TFirstFrameMarker::Instance();
    marker.Mark("application");
    application.Run([&marker](TForm1& Form1) {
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
    });
    return 0;
}
