// Time-stamp burn-in: where tiles land, how they blend at every depth, that
// texts from the overlay settings show where the settings put them, and that
// nothing else of the frame (or beyond it) changes.

#include "TimeStampBurnIn.h"

#include <QRect>
#include <QtTest>

#include <vector>

namespace {

// Grey 40; colour blue 40, green 80, red 120: a background text of any colour
// changes visibly.
const quint8 kBase[3] = {40, 80, 120};

// Samples lie interleaved, row after row with no padding, so pixel (x, y) starts at (y * width +
// x) * channels. Three channels run blue, green, red like kBase; a single channel uses only its
// first value. The coordinate methods check no bounds, so callers must keep x and y inside the
// frame.
struct Frame8
{
    Frame8(int w, int h, int channels) : width(w), height(h), channels(channels)
    {
        pixels.resize(size_t(w) * h * channels);
        // A colour pixel starts at a multiple of 3, so i % 3 is the channel: sample 7 is the green
        // of pixel 2.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = channels == 1 ? kBase[0] : kBase[i % 3];
    }
    bool changed(int x, int y) const
    {
        const quint8* px = at(x, y);
        for (int c = 0; c < channels; ++c)
            if (px[c] != (channels == 1 ? kBase[0] : kBase[c])) return true;
        return false;
    }
    const quint8* at(int x, int y) const
    {
        return pixels.data() + (size_t(y) * width + x) * channels;
    }
    // Bounding box of the changed pixels inside an area.
    QRect changedBox(const QRect& area) const
    {
        // A default QRect is empty, and joining it with one pixel gives just that pixel. An area
        // without changes therefore returns an empty box, which is how textsLandWhereSet tells
        // used positions from unused ones.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (changed(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
    int width, height, channels;
    std::vector<quint8> pixels;
};

// The third of the frame a position's text belongs in.
QRect band(int position, int w, int h)
{
    // Positions 0 to 2 run along the top, 3 to 5 along the bottom, and 6 is the centre; the middle
    // thirds at the left and right belong to no position. In a 720 x 480 frame position 5 gives
    // QRect(480, 320, 240, 160). The index is not checked, so it must be 0 to 6.
    static const int col[7] = {0, 1, 2, 0, 1, 2, 1};
    static const int row[7] = {0, 0, 0, 2, 2, 2, 1};
    return QRect(col[position] * w / 3, row[position] * h / 3, w / 3, h / 3);
}

struct Placement
{
    int kind;
    int position;
};

} // namespace

// QFETCH and addColumn carry values in a QVariant, which needs the type declared as a metatype.
// The macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(std::vector<Placement>)

class tst_TimeStampBurnIn : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs its partner once for each row, so a
    // failure in one row does not stop the others.
    void tilePlacement_data();
    void tilePlacement();
    void blend_data();
    void blend();
    void textsLandWhereSet_data();
    void textsLandWhereSet();
    void nothingToDrawLeavesFrame_data();
    void nothingToDrawLeavesFrame();
};

// An opaque white tile on a black 8-bit frame: exactly the tile's rectangle
// (cut to the frame) becomes 254; the rest, and guard bytes either side of
// the frame, stay 0.
void tst_TimeStampBurnIn::tilePlacement_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("expected");
    const QSize f(1024, 768), t(100, 24);
    QTest::newRow("top left") << f << t << 0 << QRect(4, 4, 100, 24);
    QTest::newRow("top centre") << f << t << 1 << QRect(462, 4, 100, 24);
    // Both margins are 4, so the right edge gives x = 1024 - 100 - 4 = 920 and the bottom edge
    // gives y = 768 - 24 - 4 = 740. Centred tiles ignore the margin: (1024 - 100) / 2 = 462 and
    // (768 - 24) / 2 = 372.
    QTest::newRow("top right") << f << t << 2 << QRect(920, 4, 100, 24);
    QTest::newRow("bottom left") << f << t << 3 << QRect(4, 740, 100, 24);
    QTest::newRow("bottom centre") << f << t << 4 << QRect(462, 740, 100, 24);
    QTest::newRow("bottom right") << f << t << 5 << QRect(920, 740, 100, 24);
    QTest::newRow("centre") << f << t << 6 << QRect(462, 372, 100, 24);
    QTest::newRow("unknown position is top left") << f << t << 9 << QRect(4, 4, 100, 24);
    // The gaps are 25 and 13, so the halves 12.5 and 6.5 become 12 and 6.
    QTest::newRow("odd gap rounds down") << QSize(33, 21) << QSize(8, 8) << 6 << QRect(12, 6, 8, 8);
    QTest::newRow("exactly fits with margins") << QSize(108, 32) << t << 5 << QRect(4, 4, 100, 24);
    // The tile starts at 64 - 100 - 4 = -40, so its first 40 columns are lost and the other 60
    // fill x = 0 to 59. The right margin still holds.
    QTest::newRow("too wide at the right is cut, no wrap")
        << QSize(64, 40) << t << 2 << QRect(0, 4, 60, 24);
    QTest::newRow("too wide at the left is cut") << QSize(64, 40) << t << 0 << QRect(4, 4, 60, 24);
    // The start is negative on both axes and the tile reaches past all four edges, so the whole
    // frame turns white.
    QTest::newRow("larger than the frame at the centre")
        << QSize(31, 11) << t << 6 << QRect(0, 0, 31, 11);
    // The tile starts at y = 20 - 24 - 4 = -8, which leaves its lower 16 rows, with the 4-pixel
    // margin below them.
    QTest::newRow("too high at the bottom") << QSize(200, 20) << t << 4 << QRect(50, 0, 100, 16);
}

void tst_TimeStampBurnIn::tilePlacement()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, tile);
    QFETCH(int, position);
    QFETCH(QRect, expected);

    const std::vector<uchar> white(size_t(tile.width()) * tile.height() * 4, 255);
    // The guard is as long as four rows of the widest frame here. A tile written a few rows too
    // early or too late hits the guard, where it is noticed, instead of memory outside the buffer.
    const size_t guard = 4096, n = size_t(frame.width()) * frame.height();
    std::vector<quint8> buffer(n + 2 * guard, 0);
    TimeStampBurnIn::placeTile(buffer.data() + guard, frame.width(), frame.height(), 8, position, 4,
                               4, white.data(), tile.width(), tile.height());

    for (size_t i = 0; i < guard; ++i) {
        QCOMPARE(int(buffer[i]), 0);
        QCOMPARE(int(buffer[guard + n + i]), 0);
    }
    const quint8* px = buffer.data() + guard;
    // The walk covers the whole frame, so a cut tile that wrapped into a neighbouring row would
    // show up as white where 0 is expected. Opaque white gives 255 * 255 = 65025, whose upper byte
    // is 254, not 255.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (int(px[size_t(y) * frame.width() + x]) != (expected.contains(x, y) ? 254 : 0))
                QFAIL(qPrintable(
                    QString("pixel %1,%2 is %3").arg(x).arg(y).arg(px[y * frame.width() + x])));
}

// One tile pixel blended into the middle sample of a 3 x 3 frame: the result
// there, and all neighbours untouched.
void tst_TimeStampBurnIn::blend_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QByteArray>("rgba");
    QTest::addColumn<QVector<int>>("old");
    QTest::addColumn<QVector<int>>("expected");
    // The length is passed explicitly because other rows hold zero bytes, at which a plain string
    // literal would end.
    const QByteArray white("\xff\xff\xff\xff", 4);
    QTest::newRow("8-bit opaque white is 254")
        << 8 << white << QVector<int>{0} << QVector<int>{254};
    // Colour is weighted by alpha and the old sample by 255 - alpha: (128 * 128 + 127 * 200) / 256
    // = 163.2, cut to 163.
    QTest::newRow("8-bit half-transparent grey")
        << 8 << QByteArray("\x80\x80\x80\x80", 4) << QVector<int>{200} << QVector<int>{163};
    // Green alone reaches 142 of the 254 that white gives, more than red and blue together.
    QTest::newRow("8-bit green counts most in the luma")
        << 8 << QByteArray("\x00\xff\x00\xff", 4) << QVector<int>{0} << QVector<int>{142};
    // Weighting by 255 - 0 would give 77 * 255 / 256 = 76.7 and darken the sample to 76. Expecting
    // 77 demands that a transparent pixel leaves the sample entirely alone.
    QTest::newRow("transparent leaves the sample")
        << 8 << QByteArray("\xff\xff\xff\x00", 4) << QVector<int>{77} << QVector<int>{77};
    // The product 65025 is scaled to the depth: divided by 16 it is 4064 here, and at 16 bits it
    // stays 65025 rather than reaching 65535.
    QTest::newRow("12-bit opaque white is 4064")
        << 12 << white << QVector<int>{0} << QVector<int>{4064};
    // An old sample above the 12-bit range keeps 254/256 of its value, about 65023, so the result
    // has to be limited rather than masked.
    QTest::newRow("12-bit bright old sample limited to 4095")
        << 12 << QByteArray("\xff\xff\xff\x01", 4) << QVector<int>{65535} << QVector<int>{4095};
    QTest::newRow("16-bit opaque white") << 16 << white << QVector<int>{0} << QVector<int>{65025};
    // The tile is in red, green, blue, alpha order while the frame starts with blue, so red ends
    // up in the third sample: 204 * 255 / 256 = 203. Full alpha leaves nothing of the old values.
    QTest::newRow("24-bit red text changes the third sample")
        << 24 << QByteArray("\xcc\x00\x00\xff", 4) << QVector<int>{10, 20, 30}
        << QVector<int>{0, 0, 203};
    QTest::newRow("24-bit blue text changes the first sample")
        << 24 << QByteArray("\x00\x00\xcc\xff", 4) << QVector<int>{10, 20, 30}
        << QVector<int>{203, 0, 0};
    // Black adds nothing, so what remains is old * 127 / 256, rounded down: 99.2, 49.6 and 24.8
    // become 99, 49 and 24.
    QTest::newRow("24-bit half alpha keeps half the old")
        << 24 << QByteArray("\x00\x00\x00\x80", 4) << QVector<int>{200, 100, 50}
        << QVector<int>{99, 49, 24};
    QTest::newRow("48-bit opaque white")
        << 48 << white << QVector<int>{0, 0, 0} << QVector<int>{65025, 65025, 65025};
    // The old part and the text part are summed before the fraction is dropped. For the third
    // sample 1023 * 254 / 256 = 1015.01 plus 255 / 64 = 3.98 gives 1018; the second has only the
    // 3.98, so 3.
    QTest::newRow("30-bit colour limited to 10 bits")
        << 30 << QByteArray("\xff\xff\xff\x01", 4) << QVector<int>{65535, 0, 1023}
        << QVector<int>{1023, 3, 1018};
}

void tst_TimeStampBurnIn::blend()
{
    QFETCH(int, depth);
    QFETCH(QByteArray, rgba);
    QFETCH(QVector<int>, old);
    QFETCH(QVector<int>, expected);

    // The number of old samples decides the channel count, so each row must list as many as its
    // depth has.
    const int channels = old.size();
    const int fill = 7;
    // The lambda is generic so that one body serves 8-bit and 16-bit samples. Position 6 with a 1
    // x 1 tile starts at (3 - 1) / 2 = 1 on both axes, which is pixel 4 of the nine.
    auto run = [&](auto* frame) {
        for (int i = 0; i < 9 * channels; ++i)
            frame[i] = fill;
        for (int c = 0; c < channels; ++c)
            frame[4 * channels + c] = old[c];
        TimeStampBurnIn::placeTile(frame, 3, 3, depth, 6, 0, 0,
                                   reinterpret_cast<const uchar*>(rgba.constData()), 1, 1);
        for (int i = 0; i < 9 * channels; ++i) {
            const int want = i / channels == 4 ? expected[i % channels] : fill;
            QCOMPARE(int(frame[i]), want);
        }
    };
    if (depth == 8 || depth == 24) {
        quint8 frame[27];
        run(frame);
    } else {
        quint16 frame[27];
        run(frame);
    }
}

// Texts from the overlay settings, drawn with the overlay's font. With a
// background box the changed pixels form exactly the tile: aligned to the
// margin at its side, centred where centred, sizes a multiple of 4, corners in
// the box colour. Without one the text lands in its corner of the frame.
// Either way no pixel outside the expected texts changes.
void tst_TimeStampBurnIn::textsLandWhereSet_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<std::vector<Placement>>("fields");
    QTest::addColumn<int>("background");
    QTest::addColumn<QByteArray>("boxColour"); // frame samples of a box pixel

    using TS = TimeStampSettings;
    QTest::newRow("grey, camera name top left, white box")
        << 8 << std::vector<Placement>{{TS::CameraName, 0}} << 2 << QByteArray("\xfe", 1);
    // The box bytes are frame samples, blue first: 0xcb is 203, the same value that opaque 204
    // gives in the blend rows.
    QTest::newRow("colour, date top right, index bottom centre, name centre, blue box")
        << 24 << std::vector<Placement>{{TS::Date, 2}, {TS::FrameIndex, 4}, {TS::CameraName, 6}}
        << 11 << QByteArray("\xcb\x00\x00", 3);
    // Two fields at one position must share a single tile, since the checks expect one box per
    // position.
    QTest::newRow("grey, two fields share bottom right, red box in grey")
        << 8 << std::vector<Placement>{{TS::CameraName, 5}, {TS::FrameIndex, 5}} << 6
        << QByteArray("\x3c", 1);
    QTest::newRow("grey, no box, top centre and bottom left")
        << 8 << std::vector<Placement>{{TS::FrameIndex, 1}, {TS::Exposure, 3}} << 0 << QByteArray();
    QTest::newRow("colour, no box, every position")
        << 24 << std::vector<Placement>{{TS::CameraName, 0}, {TS::FrameIndex, 1}, {TS::Exposure, 2},
                                        {TS::Resolution, 3}, {TS::FrameRate, 4},  {TS::Date, 5},
                                        {TS::Time, 6}}
        << 0 << QByteArray();
}

void tst_TimeStampBurnIn::textsLandWhereSet()
{
    QFETCH(int, depth);
    QFETCH(std::vector<Placement>, fields);
    QFETCH(int, background);
    QFETCH(QByteArray, boxColour);

    TimeStampSettings settings;
    settings.setFontSize(14);
    // In these rows index 0 means no box. With a box the text must differ from its colour, or the
    // later search for text pixels would find none.
    settings.setBackgroundColorIndex(background);
    // Black text in a box, white (the default) on the bare frame.
    if (background != 0) settings.setTextColorIndex(1);
    // Red in a grey frame comes out as its grey: colour off for that row.
    settings.setColorEnabled(!(depth == 8 && background == 6));
    // Every field gets a value whatever the row uses, so a field drawn without being enabled would
    // show up as a change.
    settings.setFieldValue(TimeStampSettings::CameraName, "CAM-A");
    settings.setFieldValue(TimeStampSettings::FrameIndex, 42);
    settings.setFieldValue(TimeStampSettings::Date, 2026, 12, 17);
    settings.setFieldValue(TimeStampSettings::Time, 4, 30, 5);
    settings.setFieldValue(TimeStampSettings::Exposure, 1250);
    settings.setFieldValue(TimeStampSettings::Resolution, 720, 480);
    settings.setFieldValue(TimeStampSettings::FrameRate, 5000);
    bool used[TimeStampSettings::PositionCount] = {};
    for (const Placement& p : fields) {
        settings.field(p.kind)->enabled = 1;
        settings.field(p.kind)->position = p.position;
        used[p.position] = true;
    }
    // Values, flags and positions are all set by now; burnIn receives nothing but the settings
    // object and the frame.
    settings.composeTexts();

    const int w = 720, h = 480;
    Frame8 frame(w, h, depth == 8 ? 1 : 3);
    TimeStampBurnIn::burnIn(settings, frame.pixels.data(), w, h, depth);

    QRect boxes[TimeStampSettings::PositionCount];
    for (int p = 0; p < TimeStampSettings::PositionCount; ++p) {
        const QRect area = band(p, w, h);
        const QRect box = frame.changedBox(area);
        // This works both ways: a used position must show something, and an unused one must stay
        // untouched.
        QCOMPARE(box.isEmpty(), !used[p]);
        if (!used[p]) continue;
        QVERIFY2(area.contains(box), qPrintable(QString("position %1 spills out").arg(p)));
        boxes[p] = box;
        const bool left = p == 0 || p == 3, right = p == 2 || p == 5;
        const bool top = p <= 2, bottom = p >= 3 && p <= 5;
        if (!boxColour.isEmpty()) {
            // With a box the bounding rectangle is the tile itself. QRect's right and bottom are
            // the last pixels inside, hence the extra - 1: a margin of 4 in a 720-wide frame means
            // right() is 715.
            QCOMPARE(box.width() % 4, 0);
            QCOMPARE(box.height() % 4, 0);
            if (left)
                QCOMPARE(box.left(), 4);
            else if (right)
                QCOMPARE(w - 1 - box.right(), 4);
            else
                QCOMPARE(box.left(), (w - box.width()) / 2);
            if (top)
                QCOMPARE(box.top(), 4);
            else if (bottom)
                QCOMPARE(h - 1 - box.bottom(), 4);
            else
                QCOMPARE(box.top(), (h - box.height()) / 2);
            for (const QPoint& corner : {box.topLeft(), box.bottomRight()})
                QCOMPARE(QByteArray(reinterpret_cast<const char*>(frame.at(corner.x(), corner.y())),
                                    frame.channels),
                         boxColour);
            // The text itself shows inside the box.
            bool text = false;
            for (int y = box.top(); y <= box.bottom() && !text; ++y)
                for (int x = box.left(); x <= box.right() && !text; ++x)
                    text = QByteArray(reinterpret_cast<const char*>(frame.at(x, y)),
                                      frame.channels) != boxColour;
            QVERIFY(text);
        } else {
            // The text sits centred in a tile whose edge is 4 from the frame's.
            const int gapX = left ? box.left() - 4 : right ? w - 5 - box.right() : -1;
            const int gapY = top ? box.top() - 4 : bottom ? h - 5 - box.bottom() : -1;
            // Without a box only the glyphs are visible, so the tile's padding is allowed for with
            // a tolerance. A centred axis has gap -1 and takes the centre check; text that
            // intrudes into the margin also gets a negative gap and fails there, far from the
            // middle.
            if (gapX >= 0) QVERIFY2(gapX <= 12, qPrintable(QString::number(gapX)));
            if (gapY >= 0) QVERIFY2(gapY <= 12, qPrintable(QString::number(gapY)));
            if (gapX < 0) QVERIFY(qAbs(box.center().x() - w / 2) <= 6);
            if (gapY < 0) QVERIFY(qAbs(box.center().y() - h / 2) <= 6);
        }
    }
    // Everything outside the texts' boxes is as it was.
    int changedOutside = 0;
    // Changes within a position's third are already part of its box, so this catches pixels in the
    // two side thirds that no position uses. Boxes of unused positions are empty and contain no
    // point.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool inside = false;
            for (const QRect& box : boxes)
                inside = inside || box.contains(x, y);
            if (!inside && frame.changed(x, y)) ++changedOutside;
        }
    QCOMPARE(changedOutside, 0);
}

void tst_TimeStampBurnIn::nothingToDrawLeavesFrame_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("enabledField");
    // A box colour is set for this row too, so a box drawn around no text would be noticed. The
    // other rows enable the field, leaving the depth as the only reason to draw nothing.
    QTest::newRow("no field enabled") << 8 << false;
    QTest::newRow("depth without a layout (20)") << 20 << true;
    QTest::newRow("depth without a layout (4)") << 4 << true;
}

void tst_TimeStampBurnIn::nothingToDrawLeavesFrame()
{
    QFETCH(int, depth);
    QFETCH(bool, enabledField);
    TimeStampSettings settings;
    settings.setBackgroundColorIndex(2);
    settings.setFieldValue(TimeStampSettings::CameraName, "CAM-A");
    settings.field(TimeStampSettings::CameraName)->enabled = enabledField;
    settings.composeTexts();
    // The buffer holds 320 * 240 * 3 bytes, but burnIn is told 160 x 120. Even six bytes per pixel
    // would fit, so a wrong guess at the layout changes bytes that the comparison sees.
    Frame8 frame(320, 240, 3);
    const std::vector<quint8> before = frame.pixels;
    TimeStampBurnIn::burnIn(settings, frame.pixels.data(), 160, 120, depth);
    QVERIFY(frame.pixels == before);
}

QTEST_MAIN(tst_TimeStampBurnIn)
#include "tst_TimeStampBurnIn.moc"
