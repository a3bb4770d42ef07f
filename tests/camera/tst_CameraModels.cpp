// The camera model families: which models each predicate takes, as one
// table (model -> families). A model missing from the table belongs to none.

#include "CameraModels.h"

#include <QtTest>

namespace {

struct Row
{
    uint32_t model;
    const char* families;
};

// rowtime: correctsRowTime, host: recordsToHost, stream: streamsToDisk,
// compressed: deliversCompressedFrames, sdcard: hasSdCard, recorder:
// recorderSeries, timecode: takesTimeCode.
const Row kTable[] = {
    {9, "timecode"},   {10, "timecode"},  {11, "timecode"},  {21, "timecode"},
    {22, "timecode"},  {24, "timecode"},  {26, "timecode"},

    {27, "recorder"},  {28, "recorder"},  {29, "recorder"},  {30, "recorder"},
    {31, "recorder"},  {32, "recorder"},  {33, "recorder"},  {34, "recorder"},
    {35, "recorder"},  {36, "recorder"},  {38, "recorder"},  {40, "recorder"},
    {37, "compressed recorder sdcard"}, {39, "compressed recorder sdcard"},
    {41, "compressed recorder sdcard"}, {42, "compressed recorder sdcard"},
    {43, "compressed recorder sdcard"}, {44, "compressed recorder sdcard"},
    {45, "compressed recorder sdcard"}, {59, "compressed recorder sdcard"},

    {46, "host rowtime"}, {47, "host rowtime"},
    {48, "host stream"},  {49, "host stream"}, {50, "host stream"}, {51, "host stream"},
    {52, "host stream"},  {53, "host stream"}, {54, "host stream"},
    {56, "sdcard"},       {57, "stream"},
};

QString familiesOf(uint32_t m)
{
    QStringList f;
    if (cameramodels::deliversCompressedFrames(m)) f << "compressed";
    if (cameramodels::recordsToHost(m)) f << "host";
    if (cameramodels::recorderSeries(m)) f << "recorder";
    if (cameramodels::correctsRowTime(m)) f << "rowtime";
    if (cameramodels::hasSdCard(m)) f << "sdcard";
    if (cameramodels::streamsToDisk(m)) f << "stream";
    if (cameramodels::takesTimeCode(m)) f << "timecode";
    return f.join(' ');
}

} // namespace

class tst_CameraModels : public QObject
{
    Q_OBJECT

private slots:
    void families_data();
    void families();
};

void tst_CameraModels::families_data()
{
    QTest::addColumn<uint>("model");
    QTest::addColumn<QString>("expected");
    // Every code the cameras use and a margin beyond, so a family that
    // grows by a slip shows too.
    for (uint32_t m = 0; m <= 130; ++m) {
        QString expected;
        for (const Row& r : kTable)
            if (r.model == m) expected = QString::fromLatin1(r.families);
        QTest::addRow("model %u", m) << uint(m) << expected;
    }
    QTest::addRow("largest code") << uint(0xFFFFFFFFu) << QString();
}

void tst_CameraModels::families()
{
    QFETCH(uint, model);
    QFETCH(QString, expected);
    QCOMPARE(familiesOf(model), expected);
}

QTEST_GUILESS_MAIN(tst_CameraModels)
#include "tst_CameraModels.moc"
