#pragma once
// Whether a shown image is the simulated scene rather than noise: neighbouring
// pixels of the scene (a ramp) differ by a step or two, where coded bytes
// shown as pixels jump at random; and it is neither black nor flat.

#include <QImage>
#include <QSet>

#include <cstdlib>

inline bool looksLikePicture(const QImage& shown)
{
    const QImage img = shown.convertToFormat(QImage::Format_RGB888);
    if (img.width() < 16 || img.height() < 16) return false;
    qint64 smooth = 0, pairs = 0, sum = 0;
    QSet<int> levels;
    for (int y = 1; y < img.height(); y += 3) {
        const uchar* row = img.constScanLine(y);
        for (int x = 1; x < img.width(); ++x) {
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(row[3 * x + c]) - int(row[3 * x - 3 + c])) <= 12;
            smooth += near ? 1 : 0;
            ++pairs;
            sum += row[3 * x + 1];
            levels.insert(row[3 * x + 1]);
        }
    }
    return pairs > 0 && smooth * 10 > pairs * 9 && sum / pairs > 20 && levels.size() > 64;
}
