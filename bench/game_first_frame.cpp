// The game's entry, as in window/main.cpp, plus the first-frame marker: the
// frame is complete once all six shop pictures have been drawn.
#include <vector>

#include "error_box.h"
#include "first_frame_marker.h"
#include "layout_table.h"
#include "picture_box.h"
#include "unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    PrepareLook();
    RunHandler([] {
        TForm1 Form1;
        std::vector<TPictureBox*> shop;
        for (const TCarOffer& offer : CarCatalogue) shop.push_back(Form1.ShopPictureOf(offer.car));
#ifdef DROBI_HIDE_SHOP_PICTURES
        // Never drawn, never decoded: the rest of the window on its own.
        for (TPictureBox* box : shop) box->hide();
        TFirstFrameMarker marker([] { return true; });
        marker.Watch(&Form1);
#else
        TFirstFrameMarker marker([&shop] {
            for (const TPictureBox* box : shop) {
                if (box->DecodedSize().isEmpty()) return false;
            }
            return true;
        });
        for (TPictureBox* box : shop) marker.Watch(box);
#endif
        Form1.show();
        QApplication::exec();
    });
    return 0;
}
