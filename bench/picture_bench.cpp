// Decoding each built-in photograph at the sizes the game draws it: in the
// shop, in the garage, and in full for comparison.
#include <benchmark/benchmark.h>

#include <QResource>
#include <QString>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "car_pictures.h"
#include "jpeg_picture.h"

namespace {

const QSize ShopSize(105, 80);
const QSize GarageSize(353, 201);

// The same bytes the game reads: the photograph inside the executable.
TJpegPicture BuiltIn(const char* file) {
    const QResource resource(QString::fromUtf8(CarPictureResourcePrefix) + QString::fromUtf8(file));
    if (!resource.isValid()) throw std::runtime_error(std::string("missing built-in picture ") + file);
    return TJpegPicture(QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
}

void Decode(benchmark::State& state, const char* file, QSize target) {
    const TJpegPicture picture = BuiltIn(file);
    if (target.isEmpty()) target = picture.Size();
    for (auto _ : state) {
        QImage image = picture.Decode(target);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + " -> " +
                   std::to_string(target.width()) + "x" + std::to_string(target.height()) + ", 1/" +
                   std::to_string(8 / TJpegPicture::ScaleFor(picture.Size(), target)));
}

// All six at shop size, one after the other: what the first frame waits for.
void BM_DecodeShopAllSix(benchmark::State& state) {
    std::vector<TJpegPicture> pictures;
    for (const TCarPictureFile& car : CarPictureFiles) pictures.push_back(BuiltIn(car.file));
    for (auto _ : state) {
        for (const TJpegPicture& picture : pictures) {
            QImage image = picture.Decode(ShopSize);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

int Register() {
    for (const TCarPictureFile& car : CarPictureFiles) {
        const std::string file(car.file);
        const std::string name = file.substr(0, file.find('.'));
        benchmark::RegisterBenchmark(("BM_DecodeShop/" + name).c_str(), Decode, car.file, ShopSize)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DecodeGarage/" + name).c_str(), Decode, car.file, GarageSize)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DecodeFull/" + name).c_str(), Decode, car.file, QSize())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DecodeShopAllSix", BM_DecodeShopAllSix)->Unit(benchmark::kMillisecond);
    return 0;
}
const int Registered = Register();

}  // namespace
