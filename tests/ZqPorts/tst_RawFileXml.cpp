/*
 * Checks reading and writing of rawfile.xml, clip info and render state, using temporary folders
 * and reference files under the test source folder. The sample builders at the top fill records
 * with fixed values; a test writes such a record, compares the bytes with a reference file or
 * reads it back, and compares the records. Other tests feed hand-made or foreign XML to the
 * readers to pin down defaults, scaling, saturation and text cutting. Return values differ by
 * family: writeRawFileXml gives 0 on success and an error number on failure, while the readers,
 * writeClipInfo and writeRenderState give 1 on success and 0 on failure.
 */
#include "RawFileXml.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// KXV_TEST_SOURCE_DIR has to be a string literal, because it is joined to "/data/" at compile
// time.
QString golden(const char* name)
{
    return QStringLiteral(KXV_TEST_SOURCE_DIR "/data/") + QLatin1String(name);
}

// A file that cannot be opened reads as an empty array, so a test whose output was not written
// fails on the comparison with its non-empty reference file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The 500 frames per segment are below the 1000 frames in total, so the writer uses segmented
// names even when the caller passes false. The value-initialised record also keeps the bytes not
// set here at zero, which the memcmp in roundTripBlock relies on.
RawIniInfo sampleInfo()
{
    RawIniInfo info {};
    info.headerOffset = 4096;
    info.frameSize = 2621440;
    info.frameCount = 1000;
    info.framesPerSegment = 500;
    info.pixelDepth = 12;
    info.preTrigger = 100;
    info.mulFirstFrame = 1;
    info.volumesCount = 2;
    info.threadsPerVolume = 2;
    info.boards = 1;
    std::strcpy(info.volumes, "DE");
    return info;
}

// Starts from a zeroed record so that the whole-record memcmp in the round trip has no undefined
// bytes on this side.
RenderStateRecord sampleRenderState()
{
    RenderStateRecord r {};
    r.brightness = 50;
    r.calibrationMode = 1;
    r.colorCorrectionState = 1;
    r.colorTempMatrix = 5600.0;
    r.gamma = 22;
    r.saturation = 12;
    r.sharpGain = 7;
    r.sharpThresh = 3;
    r.sharpState = 1;
    r.gain[0] = 150; r.gain[1] = 100; r.gain[2] = 125;
    r.pedestal[0] = 1; r.pedestal[1] = 2; r.pedestal[2] = 3;
    r.flare[0] = 4; r.flare[1] = 5; r.flare[2] = 6;
    r.flipHorizontal = 1;
    r.flipVertical = 0;
    r.rotation = 2;
    r.tnkThresh = 9;
    r.dnrYThresh = 10;
    r.dnrUVThresh = 0.5;
    // Has to stay 75: the writer puts out 0.75 even for a record holding 50, as
    // renderStateConversions shows, so another number here would not survive the round trip.
    r.greenBalanceValue = 75;
    r.darkSubState = 1;
    r.pscScaleState = 0;
    r.degammaState = 1;
    r.demoState = 0;
    r.firstRed = 1;
    // The fractions are multiples of 1/8 and so exact in binary, which lets them come back from
    // decimal text bit for bit and pass a memcmp.
    const double matrix[3][3] = { { 1.5, -0.25, -0.25 }, { -0.125, 1.25, -0.125 }, { 0, -0.5, 1.5 } };
    std::memcpy(r.colorCorrectionMatrix, matrix, sizeof matrix);
    r.colorOffsets[0] = 0.5;
    r.colorOffsets[1] = -0.25;
    r.colorOffsets[2] = 0;
    return r;
}

} // namespace

class tst_RawFileXml : public QObject {
    Q_OBJECT

private slots:
    void writesGoldenRawFile()
    {
        QTemporaryDir dir;
        RawIniInfo info = sampleInfo();
        QByteArray path = dir.filePath("shot1").toLocal8Bit();
        QCOMPARE(writeRawFileXml(path.constData(), &info, false), 0);
        QCOMPARE(readAll(dir.filePath("rawfile.xml")), readAll(golden("rawfile_segmented.xml")));
    }

    // QtTest runs the slot of the same name once for each row. With 1000 frames in the sample, 500
    // per segment gives the numbered name, 1000 per segment gives the plain one since it is not
    // below the total, and the flag forces numbering regardless.
    void imageNameFollowsSegmentation_data()
    {
        QTest::addColumn<int>("perSegment");
        QTest::addColumn<bool>("segmented");
        QTest::addColumn<QString>("imageName");
        QTest::newRow("segments below frame count") << 500 << false << "shot1.00.raw";
        QTest::newRow("one segment") << 1000 << false << "shot1.raw";
        QTest::newRow("segmented on request") << 1000 << true << "shot1.00.raw";
    }
    void imageNameFollowsSegmentation()
    {
        QFETCH(int, perSegment);
        QFETCH(bool, segmented);
        QFETCH(QString, imageName);
        QTemporaryDir dir;
        RawIniInfo info = sampleInfo();
        info.framesPerSegment = perSegment;
        // An empty volume list must leave the element out altogether, which the last check of this
        // test looks for.
        info.volumes[0] = '\0';
        QCOMPARE(writeRawFileXml(dir.filePath("shot1").toLocal8Bit().constData(), &info, segmented), 0);
        char image[128], second[128], cal[128];
        // The last argument is the size shared by the three output buffers. The second name comes
        // back empty here because the written file has none.
        QCOMPARE(readRawFileNames(dir.filePath("rawfile.xml").toLocal8Bit().constData(), image, second, cal, 128), 1);
        QCOMPARE(QString(image), imageName);
        QCOMPARE(QString(cal), QString("shot1.cal"));
        QCOMPARE(QString(second), QString());
        QVERIFY(!readAll(dir.filePath("rawfile.xml")).contains("<Volumes>"));
    }

    void roundTripBlock()
    {
        QTemporaryDir dir;
        RawIniInfo info = sampleInfo();
        QCOMPARE(writeRawFileXml(dir.filePath("rec").toLocal8Bit().constData(), &info, true), 0);
        RawIniInfo back;
        // The pattern makes a field that the reader fails to set stand out, where zeroed memory
        // could hide it.
        std::memset(&back, 0x55, sizeof back);
        QCOMPARE(readRawFileBlock(dir.filePath("rawfile.xml").toLocal8Bit().constData(), 0, &back), 1);
        // The fields ahead of volumes are compared as raw bytes. The volumes array is compared as
        // a string instead, so what lies behind its terminator does not matter.
        QCOMPARE(std::memcmp(&back, &info, offsetof(RawIniInfo, volumes)), 0);
        QCOMPARE(QByteArray(back.volumes), QByteArray("DE"));
    }

    void writeFailuresAreReported()
    {
        RawIniInfo info = sampleInfo();
        // The path carries both the folder for rawfile.xml and the recording name, so one without
        // a separator is refused, and nothing may appear in the working directory.
        QCOMPARE(writeRawFileXml("no-separator", &info, false), EINVAL);
        QVERIFY(!QFile::exists("rawfile.xml"));
        QVERIFY(writeRawFileXml("/no/such/folder/rec", &info, false) != 0);
        QTemporaryDir dir;
        // The last part of this path has at least 121 characters, and the writer must report that
        // as an error of its own instead of writing a shortened name.
        std::string longName = dir.filePath("").toStdString() + std::string(121, 'n');
        QCOMPARE(writeRawFileXml(longName.c_str(), &info, false), ENAMETOOLONG);
        QVERIFY(!QFile::exists(dir.filePath("rawfile.xml")));
        if (QFile::exists("/dev/full"))
            QVERIFY(writeRawFileXml("/dev/full/rec", &info, false) != 0);
    }

    void readsForeignFile()
    {
        QByteArray path = golden("rawfile_two_blocks.xml").toLocal8Bit();
        char image[64], second[64], cal[64];
        QCOMPARE(readRawFileNames(path.constData(), image, second, cal, sizeof image), 1);
        QCOMPARE(QByteArray(image), QByteArray("take.00.raw"));
        QCOMPARE(QByteArray(cal), QByteArray("take.cal"));
        QCOMPARE(QByteArray(second), QByteArray("take_b.00.raw"));
        // Five bytes hold four characters and the terminator, so "take.00.raw" is cut to "take". A
        // cut name is still a success.
        char tiny[5];
        QCOMPARE(readRawFileNames(path.constData(), tiny, second, cal, sizeof tiny), 1);
        QCOMPARE(QByteArray(tiny), QByteArray("take"));

        // Left uninitialised on purpose: the defaults checked below, such as -1 for preTrigger and
        // 1 for threadsPerVolume, have to come from the reader.
        RawIniInfo block;
        QCOMPARE(readRawFileBlock(path.constData(), 0, &block), 1);
        QCOMPARE(block.frameCount, 300);
        QCOMPARE(block.frameSize, 0); // does not parse
        QCOMPARE(block.preTrigger, -1);
        QCOMPARE(block.threadsPerVolume, 1);
        QCOMPARE(QByteArray(block.volumes), QByteArray());
        QCOMPARE(readRawFileBlock(path.constData(), 1, &block), 1);
        QCOMPARE(block.frameCount, 299);
        QCOMPARE(QByteArray(block.volumes), QByteArray("F"));
        // Asking for block 2 still returns 1, so the result tells that the file was accepted and
        // not that the block was found. The frame count of 0 instead of the 299 left from the call
        // before shows that the record is reset on each call.
        QCOMPARE(readRawFileBlock(path.constData(), 2, &block), 1);
        QCOMPARE(block.frameCount, 0);
    }

    void rejectsForeignFirstLine()
    {
        QByteArray path = golden("clipinfo.xml").toLocal8Bit();
        RawIniInfo block;
        QCOMPARE(readRawFileBlock(path.constData(), 0, &block), 0);
        // The defaults are in place even when the file is rejected, so a caller that ignores the
        // result does not see leftover memory.
        QCOMPARE(block.preTrigger, -1);
        char a[64], b[64], c[64];
        QCOMPARE(readRawFileNames(path.constData(), a, b, c, 64), 0);
        QCOMPARE(readRawFileBlock("/no/such/rawfile.xml", 0, &block), 0);
    }

    void longLinesAreSplitNotOverrun()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("rawfile.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The 2000 characters exceed what volumes can hold. The reader has to keep its string
        // terminated and still find the frame count on the following line.
        file.write("<RawFile>\n  <Volumes>" + QByteArray(2000, 'V') + "</Volumes>\n  <FrameCount>12</FrameCount>\n</RawFile>\n");
        file.close();
        RawIniInfo block;
        QCOMPARE(readRawFileBlock(dir.filePath("rawfile.xml").toLocal8Bit().constData(), 0, &block), 1);
        QVERIFY(std::strlen(block.volumes) < sizeof block.volumes);
        QCOMPARE(block.frameCount, 12);
    }

    void clipInfo()
    {
        ClipInfoRecord clip;
        // Filled with a pattern so that unused3 reading as 0 proves the reader clears what it does
        // not find.
        std::memset(&clip, 0x77, sizeof clip);
        QCOMPARE(readClipInfo(golden("clipinfo.xml").toLocal8Bit().constData(), &clip), 1);
        QCOMPARE(clip.cameraModel, 27);
        QCOMPARE(clip.cameraSerial, 12345);
        QCOMPARE(clip.framesCaptured, 1500);
        QCOMPARE(clip.fps, 1000);
        QCOMPARE(clip.displayWidth, 1920);
        QCOMPARE(clip.displayHeight, 1000); // the later explicit element wins
        QCOMPARE(clip.recordWidth, 1280);
        QCOMPARE(clip.recordHeight, 720);
        QCOMPARE(clip.unused3, 0);
        QCOMPARE(clip.preTriggerFrames, 50);
        QCOMPARE(clip.calibrationDataFormat, 1);

        QTemporaryDir dir;
        QByteArray path = dir.filePath("clip.xml").toLocal8Bit();
        QCOMPARE(writeClipInfo(path.constData(), &clip), 1);
        ClipInfoRecord back;
        QCOMPARE(readClipInfo(path.constData(), &back), 1);
        // Comparing the whole record works because the reader sets every byte, including those of
        // fields without an element.
        QCOMPARE(std::memcmp(&back, &clip, sizeof clip), 0);
        QCOMPARE(readClipInfo(golden("rawfile_segmented.xml").toLocal8Bit().constData(), &back), 0);
    }

    void renderStateGoldenAndRoundTrip()
    {
        QTemporaryDir dir;
        RenderStateRecord state = sampleRenderState();
        QByteArray path = dir.filePath("render.xml").toLocal8Bit();
        QCOMPARE(writeRenderState(path.constData(), &state), 1);
        QCOMPARE(readAll(dir.filePath("render.xml")), readAll(golden("renderstate.xml")));
        RenderStateRecord back;
        std::memset(&back, 0x33, sizeof back);
        QCOMPARE(readRenderState(path.constData(), &back), 1);
        QCOMPARE(std::memcmp(&back, &state, sizeof state), 0);
    }

    void flipsAreIndependent()
    {
        QTemporaryDir dir;
        RenderStateRecord state = sampleRenderState();
        // The sample has the horizontal flip on and the vertical one off. Reversing both catches a
        // writer or reader that mixes the two up.
        state.flipHorizontal = 0;
        state.flipVertical = 1;
        QByteArray path = dir.filePath("flip.xml").toLocal8Bit();
        QCOMPARE(writeRenderState(path.constData(), &state), 1);
        RenderStateRecord back;
        QCOMPARE(readRenderState(path.constData(), &back), 1);
        QCOMPARE(back.flipHorizontal, 0);
        QCOMPARE(back.flipVertical, 1);
    }

    void renderStateConversions()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("rs.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Exercises the text forms in one go: 0.5 becomes 50 for the green balance, "false" and
        // "yes" become 0 and 1, and a brightness of -0.5 lands on 13. The gamma line sits behind
        // the closing tag and must be ignored, leaving 0.
        file.write("<?xml version=\"1.0\"?>\n<RenderState>\n"
                   "<greenBalanceValue>0.5</greenBalanceValue>\n<DarkSubState>false</DarkSubState>\n"
                   "<PSCScaleState>yes</PSCScaleState>\n<Brightness>-0.5</Brightness>\n"
                   "</RenderState>\n<Gamma>9</Gamma>\n");
        file.close();
        RenderStateRecord state;
        QCOMPARE(readRenderState(dir.filePath("rs.xml").toLocal8Bit().constData(), &state), 1);
        QCOMPARE(state.greenBalanceValue, 50);
        QCOMPARE(state.darkSubState, 0);
        QCOMPARE(state.pscScaleState, 1);
        QCOMPARE(state.brightness, 13);
        QCOMPARE(state.gamma, 0); // after the closing tag
        QByteArray out = dir.filePath("out.xml").toLocal8Bit();
        QCOMPARE(writeRenderState(out.constData(), &state), 1);
        // The viewer knows one green balance only.
        QVERIFY(readAll(dir.filePath("out.xml")).contains("<greenBalanceValue>0.75</greenBalanceValue>"));
        QCOMPARE(writeRenderState("/no/such/folder/rs.xml", &state), 0);
    }

    void renderStateOutOfRangeSaturates_data()
    {
        QTest::addColumn<QByteArray>("line");
        // The byte offset lets a single test body check whichever field a row names. For gain it
        // addresses the first array element, the one GainR fills.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("expected");
        QTest::newRow("huge gain") << QByteArray("<GainR>1e30</GainR>") << int(offsetof(RenderStateRecord, gain))
                                   << INT32_MAX;
        QTest::newRow("huge negative gamma") << QByteArray("<Gamma>-1e30</Gamma>")
                                             << int(offsetof(RenderStateRecord, gamma)) << INT32_MIN;
        QTest::newRow("huge brightness") << QByteArray("<Brightness>1e30</Brightness>")
                                         << int(offsetof(RenderStateRecord, brightness)) << INT32_MAX;
        // 85899345 itself fits in 32 bits and only the scaling takes it past the limit, so the
        // clamp has to follow the scaling and not just the parsing.
        QTest::newRow("brightness near the top") << QByteArray("<Brightness>85899345</Brightness>")
                                                 << int(offsetof(RenderStateRecord, brightness)) << INT32_MAX;
        // Not a number has no nearest limit, and converting it to an integer is undefined in C++,
        // so the reader has to map it to 0 explicitly.
        QTest::newRow("nan green balance") << QByteArray("<greenBalanceValue>nan</greenBalanceValue>")
                                           << int(offsetof(RenderStateRecord, greenBalanceValue)) << 0;
        QTest::newRow("infinite sharp gain") << QByteArray("<SharpGain>inf</SharpGain>")
                                             << int(offsetof(RenderStateRecord, sharpGain)) << INT32_MAX;
    }
    void renderStateOutOfRangeSaturates()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, offset);
        QFETCH(int, expected);
        QTemporaryDir dir;
        QFile file(dir.filePath("rs.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<RenderState>\n" + line + "\n</RenderState>\n");
        file.close();
        RenderStateRecord state;
        QCOMPARE(readRenderState(dir.filePath("rs.xml").toLocal8Bit().constData(), &state), 1);
        int32_t value = 0;
        // Copies four bytes, so a row may only name 32-bit integer fields and not the
        // floating-point ones.
        std::memcpy(&value, reinterpret_cast<const char*>(&state) + offset, sizeof value);
        QCOMPARE(value, expected);
        // Written back without overflowing on the way out either.
        QCOMPARE(writeRenderState(dir.filePath("out.xml").toLocal8Bit().constData(), &state), 1);
    }

    void elementText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("element") << "  <A>value</A>\r\n" << "value";
        // Without a closing tag the text runs to the end of the line, with the carriage return and
        // line feed dropped.
        QTest::newRow("no close") << "<A>rest\r\n" << "rest";
        QTest::newRow("no tag") << "plain" << "";
        QTest::newRow("empty") << "<A></A>" << "";
        QTest::newRow("root") << "<RawFile>" << "";
    }
    void elementText()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        char out[64];
        xmlElementText(line.toLatin1().constData(), out, sizeof out);
        QCOMPARE(QString(out), text);
        // The buffer size includes the terminator, so three bytes leave room for "va". This and
        // the checks after it do not depend on the row.
        char small[3];
        xmlElementText("<A>value</A>", small, sizeof small);
        QCOMPARE(QByteArray(small), QByteArray("va"));
        char shortText[128];
        QVERIFY(formatShortText(shortText, "%s.raw", "x"));
        // Text that does not fit yields false but still leaves a terminated prefix: 127 characters
        // in the 128-byte array.
        QVERIFY(!formatShortText(shortText, "%s", std::string(200, 'z').c_str()));
        QCOMPARE(std::strlen(shortText), size_t(127));
    }
};

// Runs with a QCoreApplication, so no display is needed. The include after it supplies the
// meta-object code that a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(tst_RawFileXml)
#include "tst_RawFileXml.moc"
