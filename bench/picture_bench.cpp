// Decoding each built-in photograph at the sizes the game draws it: in the
// shop, in the garage, and in full for comparison.
#include <benchmark/benchmark.h>

#include <QResource>
#include <QString>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "jpeg_picture.h"

namespace {

constexpr std::array<const char*, 6> Cars = {"bugatti", "bentley", "mercedes", "bmw", "zhiguli", "zaporozhets"};

const QSize ShopSize(105, 80);
const QSize GarageSize(353, 201);

// The same bytes the game reads: the photograph inside the executable.
TJpegPicture BuiltIn(const char* car)
{
    const QResource resource(QStringLiteral(":/cars/%1.jpg").arg(QString::fromUtf8(car)));
    if (!resource.isValid()) throw std::runtime_error(std::string("missing built-in picture ") + car);
    return TJpegPicture(QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
}

void Decode(benchmark::State& state, const char* car, QSize target)
{
    const TJpegPicture picture = BuiltIn(car);
    if (target.isEmpty()) target = picture.Size();
    for (auto _ : state) {
        QImage image = picture.Decode(target);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) + " -> "
                   + std::to_string(target.width()) + "x" + std::to_string(target.height()) + ", 1/"
                   + std::to_string(8 / TJpegPicture::ScaleFor(picture.Size(), target)));
}

// All six at shop size, one after the other: what the first frame waits for.
void BM_DecodeShopAllSix(benchmark::State& state)
{
    std::vector<TJpegPicture> pictures;
    for (const char* car : Cars) pictures.push_back(BuiltIn(car));
    for (auto _ : state) {
        for (const TJpegPicture& picture : pictures) {
            QImage image = picture.Decode(ShopSize);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

int Register()
{
    for (const char* car : Cars) {
        const std::string name(car);
        benchmark::RegisterBenchmark(("BM_DecodeShop/" + name).c_str(), Decode, car, ShopSize)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DecodeGarage/" + name).c_str(), Decode, car, GarageSize)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DecodeFull/" + name).c_str(), Decode, car, QSize())
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DecodeShopAllSix", BM_DecodeShopAllSix)->Unit(benchmark::kMillisecond);
    return 0;
}
const int Registered = Register();

}  // namespace
