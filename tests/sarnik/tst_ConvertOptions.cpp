// The export records' layouts and the format-name lookup.

#include "ChartvelRecords.h"
#include "ConvertOptions.h"

#include <QtTest>

// Checks the export tables against the image library. Ids are looked up as names row by row, the
// offered list is walked to its closing zero, and a codec record is listed, altered, stored and
// read back.
class tst_ConvertOptions : public QObject
{
    Q_OBJECT

private slots:
    void formatNames_data();
    void formatNames();
    void offeredFormatsAreInTheTable();
    void codecRecordTravelsThroughTheLibrary();
};

void tst_ConvertOptions::formatNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // An id without a row gives an empty name; QCOMPARE takes a null and an empty QString as
    // equal.
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("not in table") << 8 << QString();
    QTest::newRow("TIF first row") << 1 << "TIF";
    QTest::newRow("VBR") << 12 << "VBR";
    QTest::newRow("CH10 last row") << 34 << "CH10";
    QTest::newRow("DNG out of order") << 51 << "DNG";
}

void tst_ConvertOptions::formatNames()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(formatName(id), name);
}

void tst_ConvertOptions::offeredFormatsAreInTheTable()
{
    int n = 0;
    // The list ends at a zero id, so an offered format may never have id 0.
    for (; OfferedFormats[n] != 0; ++n)
        QVERIFY(!formatName(OfferedFormats[n]).isEmpty());
    QCOMPARE(n, 11);
    QCOMPARE(QString(PixelFormatNames[3]), QString("YUV420"));
    // The library agrees on the fixed ids.
    QCOMPARE(ChvGetFileType("a.tif"), uint32_t(1));
    QCOMPARE(ChvGetFileType("a.jpg"), uint32_t(3));
    QCOMPARE(ChvGetFileType("a.avi"), uint32_t(13));
    QCOMPARE(ChvGetFileType("a.mov"), uint32_t(20));
}

void tst_ConvertOptions::codecRecordTravelsThroughTheLibrary()
{
    CodecInfo list[128];
    uint32_t count = 128;
    QCOMPARE(ChvListCodecs(13, chvCodec(list), &count), 0);
    // The second entry is used below, so two must exist.
    QVERIFY(count >= 2);
    CodecInfo chosen = list[1];
    // The altered quality distinguishes the stored record from one freshly listed.
    chosen.quality = 777;
    QCOMPARE(ChvSetCodec(13, chvCodec(&chosen)), 0);
    CodecInfo back{};
    QCOMPARE(ChvGetCodec(13, chvCodec(&back)), 0);
    QCOMPARE(back.codecId, list[1].codecId);
    QCOMPARE(back.quality, 777u);
    QCOMPARE(QString(back.name), QString(list[1].name));
}

QTEST_GUILESS_MAIN(tst_ConvertOptions)
#include "tst_ConvertOptions.moc"
