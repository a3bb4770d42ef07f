// The save dialog against the image file library: what each file type offers
// (depths, codecs, frame rate), the record coming back as the controls left
// it, and the limits the controls keep.

#include "SaveImgDlg.h"

#include "Chartvel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <cstring>

namespace {

// Record the tests start from. The range -10..89 spans 100 frames, with -5..20 selected inside it,
// so frame numbers and slider positions differ and a mix-up of the two shows. Tests change single
// fields before handing it to a dialog.
ConvertOptions baseOptions(int format, int sourceDepth)
{
    // The braces clear what is not set below, so the option flags start at 0 and a toggled one can
    // be told from leftover memory.
    ConvertOptions o{};
    std::strcpy(o.folder, "/data/out");
    std::strcpy(o.prefix, "shot");
    o.cameraSource = 1;
    o.format = format;
    o.sourceDepth = sourceDepth;
    o.outputDepth = sourceDepth;
    o.rangeFirst = -10;
    o.rangeLast = 89;
    o.firstFrame = -5;
    o.lastFrame = 20;
    o.fps = 25.0;
    // Filled by position, so the order must follow the struct's; the third value is the roiWidth
    // that formatRoundTrip reads back as 60.
    o.roi = {2, 4, 60, 40, 64, 48, nullptr};
    return o;
}

// Finds a control by object name and type; a renamed control, or one of another class, gives null.
// qFatal then ends the whole run, since callers use the pointer unchecked.
template <typename T> T* child(QObject* dlg, const char* name)
{
    T* w = dlg->findChild<T*>(QLatin1String(name));
    if (!w) qFatal("missing control %s", name);
    return w;
}

// Acts as a user's pick. Qt sends activated() only for user interaction, not for
// setCurrentIndex(), so it is emitted by hand, which also works when the index was already
// current.
void activate(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own dialogs, so none depends on what another left.
class TestSaveImgDlg : public QObject
{
    Q_OBJECT
private slots:
    void formatRoundTrip_data();
    void formatRoundTrip();
    void colourSequenceListsOnlyColourFormats();
    void rangeSlidersKeepOrder();
    void typedValues_data();
    void typedValues();
    void typedFolderAndRange_data();
    void typedFolderAndRange();
    void optionButtonsToggleFlags();
};

void TestSaveImgDlg::formatRoundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("sourceDepth");
    QTest::addColumn<QStringList>("depths");
    QTest::addColumn<bool>("hasCodecs");
    QTest::addColumn<bool>("hasFps");

    // Depths run from the source's down to 8 bits a channel: grey drops one bit a step, colour
    // three, hence 36, 33, 30, 27, 24.
    const QStringList grey12 = {"12 bit", "11 bit", "10 bit", "9 bit", "8 bit"};
    QTest::newRow("tif 12") << 1 << 12 << grey12 << false << false;
    QTest::newRow("tif 36") << 1 << 36
                            << QStringList{"36 bit", "33 bit", "30 bit", "27 bit", "24 bit"}
                            << false << false;
    QTest::newRow("tif 8") << 1 << 8 << QStringList{"8 bit"} << false << false;
    QTest::newRow("tif 24") << 1 << 24 << QStringList{"24 bit"} << false << false;
    QTest::newRow("bmp 12 limited") << 2 << 12 << QStringList{"8 bit"} << false << false;
    QTest::newRow("bmp 36 limited") << 2 << 36 << QStringList{"24 bit"} << false << false;
    // Codecs and frame rate are separate columns because JPG has the first without the second.
    QTest::newRow("jpg 12") << 3 << 12 << QStringList{"8 bit"} << true << false;
    QTest::newRow("avi 8") << 13 << 8 << QStringList{"8 bit"} << true << true;
    QTest::newRow("mov 8") << 20 << 8 << QStringList{"8 bit"} << true << true;
}

// The dialog opens on TIF and the user picks the format: every dependent list
// follows it, and the record and codec come back as shown.
void TestSaveImgDlg::formatRoundTrip()
{
    QFETCH(int, format);
    QFETCH(int, sourceDepth);
    QFETCH(QStringList, depths);
    QFETCH(bool, hasCodecs);
    QFETCH(bool, hasFps);

    SaveImgDlg dlg(baseOptions(1, sourceDepth));
    auto* types = child<QComboBox>(&dlg, "FTypeList");
    // The list position is not the format number, so the entry is looked up by its item data; -1
    // means the format is not offered for this source.
    const int index = types->findData(format);
    QVERIFY(index >= 0);
    activate(types, index);

    auto* depthList = child<QComboBox>(&dlg, "OutPDList");
    QCOMPARE(items(depthList), depths);
    // The last depth offered is the one chosen.
    activate(depthList, depthList->count() - 1);

    auto* codecs = child<QComboBox>(&dlg, "CodList");
    QCOMPARE(codecs->isEnabled(), hasCodecs);
    auto* fps = child<QLineEdit>(&dlg, "FpsEdit");
    QCOMPARE(fps->isEnabled(), hasFps);
    QCOMPARE(fps->text(), hasFps ? QString("25.00") : QString("N/A"));

    CodecInfo codec;
    // A known pattern makes any write to the codec visible: for a format without codecs,
    // getOptions() must leave these bytes alone, which the memcmp at the end checks.
    std::memset(&codec, 0xAB, sizeof(codec));
    CodecInfo untouched = codec;
    if (hasCodecs) {
        ChvCodecInfo list[16];
        // Goes in as the room in the list and comes back as the number of codecs filled in, which
        // the combo box must match.
        uint32_t n = 16;
        QCOMPARE(ChvListCodecs(uint32_t(format), list, &n), 0);
        QCOMPARE(codecs->count(), int(n));
        QVERIFY(codecs->itemText(0).startsWith(QLatin1String(list[0].name) + " - "));
        activate(codecs, int(n) - 1);
    } else {
        QCOMPARE(items(codecs), QStringList{"No Codec"});
    }

    ConvertOptions out;
    dlg.getOptions(&out, &codec);
    QCOMPARE(out.format, format);
    // In the "tif 12" row the record came in with outputDepth 12 and the pick is the last entry, 8
    // bit, so an ignored choice would show here.
    QCOMPARE(out.outputDepth, depthList->itemData(depthList->count() - 1).toInt());
    QCOMPARE(QByteArray(out.prefix), QByteArray("shot"));
    QCOMPARE(QByteArray(out.folder), QByteArray("/data/out"));
    QCOMPARE(out.firstFrame, -5);
    QCOMPARE(out.lastFrame, 20);
    QCOMPARE(out.roi.roiWidth, 60);
    if (hasCodecs) {
        ChvCodecInfo list[16];
        uint32_t n = 16;
        ChvListCodecs(uint32_t(format), list, &n);
        QCOMPARE(codec.codecId, list[n - 1].codecId);
    } else {
        QCOMPARE(std::memcmp(&codec, &untouched, sizeof(codec)), 0);
    }
}

void TestSaveImgDlg::colourSequenceListsOnlyColourFormats()
{
    ConvertOptions o = baseOptions(51, 36);
    o.cameraSource = 0;
    SaveImgDlg colour(o);
    auto* types = child<QComboBox>(&colour, "FTypeList");
    QCOMPARE(types->findData(51), -1); // DNG takes no colour
    // Shows that the list is not simply empty, which would also give -1 for 51.
    QVERIFY(types->findData(1) >= 0);
    ConvertOptions out;
    colour.getOptions(&out, nullptr);
    QCOMPARE(out.format, types->itemData(0).toInt()); // the missing format falls back to the first

    // Only the depth changes, so it is the colour source that hides format 51, not the camera
    // source.
    o.sourceDepth = 12;
    SaveImgDlg grey(o);
    QVERIFY(child<QComboBox>(&grey, "FTypeList")->findData(51) >= 0);
}

// Sliders count from 0 at the range's first frame: position = frame + 10 here, so -5 sits at 5, 20
// at 30 and the end, 89, at 99.
void TestSaveImgDlg::rangeSlidersKeepOrder()
{
    SaveImgDlg dlg(baseOptions(1, 8));
    auto* start = child<QSlider>(&dlg, "StartIdxSld");
    auto* stop = child<QSlider>(&dlg, "StopIdxSld");
    QCOMPARE(start->maximum(), 99);
    QCOMPARE(start->value(), 5);
    QCOMPARE(stop->value(), 30);
    QCOMPARE(child<QLineEdit>(&dlg, "StartIdxVal")->text(), QString("-5"));

    // Position 60 would be frame 50; From is held one before To, at frame 19, and the slider moves
    // back to 29.
    start->setValue(60); // past the last frame (20)
    ConvertOptions out;
    dlg.getOptions(&out, nullptr);
    QCOMPARE(out.firstFrame, 19);
    QCOMPARE(start->value(), 29);
    // From is now 19, so To can go no lower than 20, which is position 30.
    stop->setValue(0); // below the first frame
    dlg.getOptions(&out, nullptr);
    QCOMPARE(out.lastFrame, 20);
    QCOMPARE(stop->value(), 30);
    QCOMPARE(child<QLineEdit>(&dlg, "StopIdxVal")->text(), QString("20"));
}

// Frame rates are held to 1..60 and text that is no number ends at 1, while an empty field keeps
// the 25 it had. An empty prefix likewise keeps "shot".
void TestSaveImgDlg::typedValues_data()
{
    QTest::addColumn<QString>("fpsText");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QString>("prefixText");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("too fast") << "100" << 60.0 << "run" << QByteArray("run");
    QTest::newRow("too slow") << "0.5" << 1.0 << "" << QByteArray("shot");
    QTest::newRow("no number") << "abc" << 1.0 << QString(200, 'p') << QByteArray(129, 'p');
    QTest::newRow("empty") << "" << 25.0 << "a" << QByteArray("a");
}

void TestSaveImgDlg::typedValues()
{
    QFETCH(QString, fpsText);
    QFETCH(double, fps);
    QFETCH(QString, prefixText);
    QFETCH(QByteArray, prefix);
    SaveImgDlg dlg(baseOptions(13, 8));
    auto* fpsEdit = child<QLineEdit>(&dlg, "FpsEdit");
    auto* prefixEdit = child<QLineEdit>(&dlg, "ImgPrefix");
    // setText() does not send textEdited(), the signal for a user's typing, so it is emitted by
    // hand.
    fpsEdit->setText(fpsText);
    emit fpsEdit->textEdited(fpsText);
    prefixEdit->setText(prefixText);
    emit prefixEdit->textEdited(prefixText);
    ConvertOptions out;
    dlg.getOptions(&out, nullptr);
    QCOMPARE(out.fps, fps);
    // Only the record gets the limited rate; the field keeps the text as typed.
    QCOMPARE(fpsEdit->text(), fpsText);
    // A prefix longer than its field is cut so that it stays terminated.
    QCOMPARE(QByteArray(out.prefix), prefix);
}

// An empty toText leaves To untouched at 20. In the row typing "-11", the first "1" gives -1,
// which is in range; the second would give -11 and is refused, so -1 stays.
void TestSaveImgDlg::typedFolderAndRange_data()
{
    // The range is -10..89; the options start as From -5, To 20.
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QString>("fromText");
    QTest::addColumn<QString>("toText");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("plain") << "/data/other" << QByteArray("/data/other") << "3" << "40" << 3 << 40;
    // The doubled slash, the "x/.." pair and the trailing slash all go, leaving /data/y.
    QTest::newRow("cleaned, whole range")
        << "/data//x/../y/" << QByteArray("/data/y") << "-10" << "89" << -10 << 89;
    QTest::newRow("empty folder keeps the last")
        << "" << QByteArray("/data/out") << "0" << "1" << 0 << 1;
    // The validator refuses the key that would leave the range.
    QTest::newRow("beyond the range refused") << "/d" << QByteArray("/d") << "-11" << "" << -1 << 20;
    // 30 lies within the range, so the validator lets it through; the limit set by To, 20, then
    // brings it down to 19.
    QTest::newRow("From after To held before it") << "/d" << QByteArray("/d") << "30" << "" << 19 << 20;
}

void TestSaveImgDlg::typedFolderAndRange()
{
    QFETCH(QString, folderText);
    QFETCH(QByteArray, folder);
    QFETCH(QString, fromText);
    QFETCH(QString, toText);
    QFETCH(int, first);
    QFETCH(int, last);
    SaveImgDlg dlg(baseOptions(1, 8));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Each field is typed and ended with Enter, as a user would; the last
    // Enter accepts the dialog (Browse must not open).
    auto type = [&dlg](const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(&dlg, name);
        // In a lambda a failed QVERIFY returns from the lambda only; the failure is recorded, but
        // the test body runs on.
        QVERIFY(!edit->isReadOnly());
        edit->setFocus();
        edit->selectAll();
        // Empties the selected field first, so the validator judges the new keys alone and an
        // empty text really leaves the field empty.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type("ImgFld", folderText);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Accepting hid the dialog and left its result set. Clearing it keeps the later check from
    // passing on the first round's answer.
    dlg.setResult(0);
    dlg.show();
    // To goes in before From, because From is limited by To and should meet the row's own value.
    if (!toText.isEmpty()) type("StopIdxVal", toText);
    type("StartIdxVal", fromText);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    ConvertOptions out;
    dlg.getOptions(&out, nullptr);
    QCOMPARE(QByteArray(out.folder), folder);
    QCOMPARE(out.firstFrame, first);
    QCOMPARE(out.lastFrame, last);
    // Unlike the frame rate, a corrected frame number is written back to its field.
    QCOMPARE(child<QLineEdit>(&dlg, "StartIdxVal")->text(), QString::number(first));
    QCOMPARE(child<QLineEdit>(&dlg, "StopIdxVal")->text(), QString::number(last));
}

// TStamp starts on and is clicked off, Reset starts off and is clicked on, so both directions of
// the toggle are covered.
void TestSaveImgDlg::optionButtonsToggleFlags()
{
    ConvertOptions o = baseOptions(1, 8);
    o.printTimeStamp = 1;
    o.deleteAfterConversion = 1;
    SaveImgDlg dlg(o);
    QVERIFY(child<QPushButton>(&dlg, "TStampBtn")->isChecked());
    QVERIFY(!child<QPushButton>(&dlg, "RescaleBtn")->isEnabled()); // no stereo source
    // Nothing deletes after saving: the button cannot be pressed, and the flag
    // goes back as it came.
    QVERIFY(!child<QPushButton>(&dlg, "DeleteBtn")->isEnabled());
    QVERIFY(child<QPushButton>(&dlg, "DeleteBtn")->isChecked());
    child<QPushButton>(&dlg, "TStampBtn")->click();
    child<QPushButton>(&dlg, "ResetBtn")->click();
    // click() does nothing on a disabled button, so the flag must still be 1 below.
    child<QPushButton>(&dlg, "DeleteBtn")->click();
    ConvertOptions out;
    dlg.getOptions(&out, nullptr);
    QCOMPARE(int(out.printTimeStamp), 0);
    QCOMPARE(int(out.resetIndexes), 1);
    QCOMPARE(int(out.deleteAfterConversion), 1);
    QVERIFY(!child<QPushButton>(&dlg, "TStampBtn")->isChecked());
}

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(TestSaveImgDlg)
#include "tst_SaveImgDlg.moc"
