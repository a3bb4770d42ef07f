/*
 * Drives the record length panel through its keys, captions, slider and volume buttons and checks
 * the record it edits, the limits it keeps and the signals it sends. Each case fills a
 * RecordLenParams, hands it to a panel as a template and reads the panel's own copy back through
 * params(). Changes of length or pre-trigger are announced by recordLen() while recording to
 * memory; BROC and streaming changes stay silent, and the complete record goes out when the panel
 * closes. The number pad and the list of volumes are replaced through static hooks, which
 * cleanup() takes out again after each case.
 */
#include "../Screenshots.h"
#include "KxvResources.h"
#include "QTNApplication.h"
#include "RecordLen.h"
#include "TouchPad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <cstring>

namespace {

// A memory camera at 1000 fps with room for 5000 frames.
RecordLenParams memoryCamera()
{
    RecordLenParams p;
    p.brocSupported = 1;
    p.frames = 1000;
    p.preTrigger = 100;
    p.brocLength = 200;
    // At 1000 fps a frame count reads as milliseconds, which makes the times in the captions easy
    // to check: 1000 frames show as 1.000s.
    p.fps = 1000;
    p.minFrames = 2;
    p.memoryFrames = 5000;
    // The upper limit shown when the SSD is the target, in place of the 5000 frames of memory.
    p.ssdFrames = 20000;
    p.ssdMaxFrames = 40000;
    return p;
}

RecordLenParams hostBufferCamera()
{
    RecordLenParams p = memoryCamera();
    p.brocSupported = 0;
    p.hostBufferCamera = 1;
    // Half the SSD's rate below, so streaming is possible with these values. The case for the
    // disabled Stream button raises the rate.
    p.fps = 500;
    p.ssdFps = 1000;
    p.bufferGB = 16;
    p.streamPreTriggerLimit = 77;
    strcpy(p.streamFolder, "S2DImages");
    return p;
}

// Presses a caption the way a finger does: on the label, handled by the panel.
void tap(QWidget* label)
{
    // Only the press is sent, no release: the panel acts on the press.
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
}

} // namespace

class TestRecordLen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void durationText_data();
    void durationText();
    void maxPreTrigger_data();
    void maxPreTrigger();
    void keys_data();
    void keys();
    void brocSwitchLowersLengths();
    void layout();
    void touchEntry_data();
    void touchEntry();
    void streamModeNeverEmits();
    void hostBufferStreamButtonFollowsFrameRate();
    void ssdBackupRows();
    void volumesAndFolderReachTheRecord();
    void volumeRootsKeepTheirEnds();
};

void TestRecordLen::cleanup()
{
    // Both hooks are static and outlive the panel, and some cases install lambdas that refer to
    // their local variables. QtTest calls cleanup() even after a failed check has left the test
    // early, so no later case runs with a dangling lambda.
    TouchPad::setAnswerer(nullptr);
    RecordLen::setVolumeSource(nullptr);
}

void TestRecordLen::durationText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // The scale gets coarser with length, so position and time are not proportional. From 122 s at
    // position 165, 89 more steps of two seconds reach 300 s at 254, and 120 steps of five seconds
    // then reach 900 s at 374.
    QTest::newRow("zero is free") << 0 << "Free";
    QTest::newRow("below a second") << 9 << "900 ms";
    QTest::newRow("one second") << 10 << "1.00s";
    QTest::newRow("half-second steps") << 31 << "3.50s";
    QTest::newRow("one minute") << 104 << "1 min 0 s";
    QTest::newRow("two-second steps") << 165 << "2 min 2 s";
    QTest::newRow("five-second steps") << 254 << "5 min 0 s";
    QTest::newRow("last position") << 374 << "15 min 0 s";
}

void TestRecordLen::durationText()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(RecordLen::durationText(position), text);
}

void TestRecordLen::maxPreTrigger_data()
{
    QTest::addColumn<int>("streamMode");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("brocOn");
    QTest::addColumn<int>("directSsd");
    QTest::addColumn<int>("ssdFps");
    QTest::addColumn<int>("expected");
    // memory 5000 frames, frames 1000, BROC length 200, 1000 fps, limit 77
    QTest::newRow("plain: the record length") << 0 << 0 << 0 << 0 << 0 << 1000;
    // With BROC on, the pre-trigger has to fit into one section of 200 frames and not into the
    // whole record of 1000.
    QTest::newRow("BROC: the section") << 0 << 0 << 1 << 0 << 0 << 200;
    // Position 5 is 0.5 s, which at 1000 fps makes 500 frames and fits into the memory.
    QTest::newRow("stream 0.5 s: its frames") << 1 << 5 << 0 << 0 << 0 << 500;
    QTest::newRow("stream free: the limit") << 1 << 0 << 0 << 0 << 0 << 77;
    // The memory holds 5 s at 1000 fps. Position 100 is only four steps short of one minute, far
    // more than fits, so the limit of 77 applies just as it does for a free length.
    QTest::newRow("stream beyond memory: the limit") << 1 << 100 << 0 << 0 << 0 << 77;
    // The SSD takes 500 fps while the camera delivers 1000, so the limit is half of the 600 buffer
    // frames. At 2000 fps the SSD keeps up and the record length of 1000 is the limit again.
    QTest::newRow("direct SSD too fast: half the buffer") << 0 << 0 << 0 << 1 << 500 << 300;
    QTest::newRow("direct SSD keeping up: the length") << 0 << 0 << 0 << 1 << 2000 << 1000;
}

void TestRecordLen::maxPreTrigger()
{
    QFETCH(int, streamMode);
    QFETCH(int, position);
    QFETCH(int, brocOn);
    QFETCH(int, directSsd);
    QFETCH(int, ssdFps);
    QFETCH(int, expected);
    RecordLenParams p = memoryCamera();
    p.streamMode = streamMode;
    p.streamLengthPos = position;
    p.streamPreTriggerLimit = 77;
    p.brocOn = brocOn;
    p.directSsd = uint8_t(directSsd);
    p.ssdFps = ssdFps;
    p.ssdBufferFrames = 600;
    RecordLen panel(&p);
    QCOMPARE(panel.maxPreTrigger(), expected);
    QCOMPARE(RecordLen::positionToFrames(5, 1000), 500);
}

void TestRecordLen::keys_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("preTrigger");
    QTest::addColumn<int>("brocOn");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("newFrames");
    QTest::addColumn<int>("newPreTrigger");
    QTest::addColumn<bool>("emitted");
    // The starting values lie within one key step of a limit, so each click has to stop exactly on
    // it. Here the length stops at 2 and drags the pre-trigger down from 4 to 2, because it may
    // not exceed the length; a single signal reports both.
    QTest::newRow("length minus stops at the minimum, pre-trigger follows")
        << 5 << 4 << 0 << "length-" << 2 << 2 << true;
    QTest::newRow("length plus stops at memory")
        << 4995 << 0 << 0 << "length+" << 5000 << 0 << true;
    QTest::newRow("pre-trigger minus stops at 0") << 1000 << 5 << 0 << "pre-" << 1000 << 0 << true;
    QTest::newRow("pre-trigger plus stops at the length")
        << 1000 << 995 << 0 << "pre+" << 1000 << 1000 << true;
    // 200 is the BROC length of the memory camera, which caps the pre-trigger although the record
    // has 1000 frames.
    QTest::newRow("pre-trigger plus stops at the BROC section")
        << 1000 << 195 << 1 << "pre+" << 1000 << 200 << true;
    QTest::newRow("set to maximum") << 1000 << 0 << 0 << "max" << 5000 << 0 << true;
    QTest::newRow("set 100% pre-trigger") << 1000 << 0 << 0 << "full" << 1000 << 1000 << true;
    // The section shrinks by one step from 200 to 195 and takes the pre-trigger with it.
    // recordLen() is not sent even though the pre-trigger changed; the caller learns of it from
    // the record sent on closing.
    QTest::newRow("BROC minus lowers the pre-trigger, silently")
        << 1000 << 200 << 1 << "broc-" << 1000 << 195 << false;
    QTest::newRow("BROC plus, silently") << 1000 << 0 << 1 << "broc+" << 1000 << 0 << false;
}

void TestRecordLen::keys()
{
    QFETCH(int, frames);
    QFETCH(int, preTrigger);
    QFETCH(int, brocOn);
    QFETCH(QString, key);
    QFETCH(int, newFrames);
    QFETCH(int, newPreTrigger);
    QFETCH(bool, emitted);
    RecordLenParams p = memoryCamera();
    p.frames = frames;
    p.preTrigger = preTrigger;
    p.brocOn = brocOn;
    RecordLen panel(&p);
    QSignalSpy spy(&panel, &RecordLen::recordLen);
    // Ties the key names of the data rows to the buttons. A name without an entry would give a
    // null pointer at the click below.
    const QMap<QString, QPushButton*> buttons{
        {"length-", panel.lengthMinusButton()},  {"length+", panel.lengthPlusButton()},
        {"pre-", panel.preTriggerMinusButton()}, {"pre+", panel.preTriggerPlusButton()},
        {"max", panel.maximumButton()},          {"full", panel.fullPreTriggerButton()},
        {"broc-", panel.brocMinusButton()},      {"broc+", panel.brocPlusButton()}};
    buttons[key]->click();
    QCOMPARE(panel.params().frames, newFrames);
    QCOMPARE(panel.params().preTrigger, newPreTrigger);
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    if (emitted) QCOMPARE(spy.first(), (QVariantList{newFrames, newPreTrigger}));
    // The caller's record is a template: the panel edits only its copy.
    QCOMPARE(p.frames, frames);
}

void TestRecordLen::brocSwitchLowersLengths()
{
    RecordLenParams p = memoryCamera();
    p.frames = 150;
    p.preTrigger = 150;
    // Longer than the record of 150 frames, which is allowed only as long as BROC is off.
    p.brocLength = 400;
    RecordLen panel(&p);
    QSignalSpy spy(&panel, &RecordLen::recordLen);
    QVERIFY(panel.brocLengthLabel()->isHidden());
    panel.brocButton()->click();
    QCOMPARE(panel.params().brocOn, 1);
    // Switching on cuts the section to the record length. Switching off again does not bring the
    // 400 back, as the record returned on closing shows.
    QCOMPARE(panel.params().brocLength, 150);
    QVERIFY(!panel.brocLengthLabel()->isHidden());
    QVERIFY(panel.brocLengthLabel()->text().contains("150 (0.150s)"));
    panel.brocButton()->click();
    QCOMPARE(panel.params().brocOn, 0);
    QVERIFY(panel.brocLengthLabel()->isHidden());
    QCOMPARE(spy.count(), 0);

    // The record the main window gets back on closing holds every change.
    QSignalSpy restore(&panel, &RecordLen::recordLenRestore);
    panel.closePanel();
    QCOMPARE(restore.count(), 1);
    // The signal carries the record as a plain void pointer, so receiver and panel have to agree
    // on the type; the cast checks nothing.
    auto* back = static_cast<RecordLenParams*>(restore.first().at(0).value<void*>());
    QCOMPARE(back->brocLength, 150);
    QVERIFY(panel.isHidden());
}

void TestRecordLen::layout()
{
    RecordLenParams plain = memoryCamera();
    RecordLen a(&plain);
    // The width is one caption of 108 between two keys of 44 with their gaps of 4, together 204.
    // The height is 16 rows of 48, which is 768.
    QCOMPARE(a.size(), QSize(108 + 2 * (44 + 4), 16 * (44 + 4)));
    // Without a mode row the caption starts at the top margin.
    QCOMPARE(a.maxLengthLabel()->geometry(), QRect(4, 4, 196, 44 - 12));
    // The caption above ends at 4 + 32; a gap of 4 and one more row of 48 put the keys at 88.
    // Across, the label starts at 4 + 44 = 48 and the plus key at 48 + 108 = 156.
    QCOMPARE(a.lengthMinusButton()->geometry(), QRect(4, 4 + 32 + 4 + 48, 44, 44));
    QCOMPARE(a.lengthLabel()->geometry().x(), 48);
    QCOMPARE(a.lengthPlusButton()->geometry().x(), 156);
    // The captions are rich text. Including the tag brackets makes sure that the whole number is
    // 5000 and not just a part of it.
    QVERIFY(a.maxLengthLabel()->text().contains(">5000<"));
    QVERIFY(a.lengthLabel()->text().contains("1000 (1.000s)"));

    RecordLenParams ssd = memoryCamera();
    ssd.hasSsd = 1;
    ssd.recordTarget = 1;
    RecordLen b(&ssd);
    // Two buttons of 98 fill the width between the margins: 4 + 98 = 102 and 102 + 98 = 200, which
    // leaves 4 on the right of 204.
    QCOMPARE(b.modeButton(0)->geometry(), QRect(4, 4, 98, 44));
    QCOMPARE(b.modeButton(1)->geometry(), QRect(102, 4, 98, 44));
    QCOMPARE(b.modeButton(1)->text(), QStringLiteral("SSD\nBackup"));
    QVERIFY(b.modeButton(1)->isChecked());
    // The mode row moves everything below it down: the caption starts at 56 here, against 4
    // without the row.
    QCOMPARE(b.maxLengthLabel()->y(), 4 + 44 + 8);
    QVERIFY(b.maxLengthLabel()->text().contains(">20000<"));
}

void TestRecordLen::touchEntry_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("preTrigger");
    QTest::addColumn<int>("brocLength");
    QTest::addColumn<int>("emits");
    QTest::newRow("length within range") << "length"
                                         << "800" << 800 << 100 << 200 << 1;
    QTest::newRow("length above memory") << "length"
                                         << "99999" << 5000 << 100 << 200 << 1;
    // The typed 1 is raised to the minimum of 2 frames, and the pre-trigger of 100 has to follow
    // it down to 2.
    QTest::newRow("length below minimum lowers pre-trigger") << "length"
                                                             << "1" << 2 << 2 << 200 << 1;
    QTest::newRow("pre-trigger above the length") << "pre"
                                                  << "5000" << 1000 << 1000 << 200 << 1;
    // The section is cut to the record length of 1000. As with the BROC keys, no signal is sent.
    QTest::newRow("BROC length above the length") << "broc"
                                                  << "3000" << 1000 << 100 << 1000 << 0;
    // A null string from the answerer stands for a pad that was closed without a number: nothing
    // changes and nothing is sent.
    QTest::newRow("cancelled pad") << "length" << QString() << 1000 << 100 << 200 << 0;
}

void TestRecordLen::touchEntry()
{
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(int, frames);
    QFETCH(int, preTrigger);
    QFETCH(int, brocLength);
    QFETCH(int, emits);
    RecordLenParams p = memoryCamera();
    // The BROC caption is hidden while BROC is off, so it is switched on for that row only. For
    // the "pre" row it stays off, since the limit would otherwise be 200 instead of 1000.
    p.brocOn = caption == "broc";
    RecordLen panel(&p);
    panel.show();
    QString title;
    // Answers in place of a finger on the number pad. The title is picked up here because the pad
    // is within reach only during this call.
    TouchPad::setAnswerer([&](const TouchPad& pad) {
        title = pad.windowTitle();
        return typed;
    });
    QSignalSpy spy(&panel, &RecordLen::recordLen);
    tap(caption == "length" ? panel.lengthLabel()
        : caption == "pre"  ? panel.preTriggerLabel()
                            : panel.brocLengthLabel());
    QCOMPARE(title, caption == "length" ? QStringLiteral("Length")
                    : caption == "pre"  ? QStringLiteral("Pre-Trigger")
                                        : QStringLiteral("BROC Length"));
    QCOMPARE(panel.params().frames, frames);
    QCOMPARE(panel.params().preTrigger, preTrigger);
    QCOMPARE(panel.params().brocLength, brocLength);
    QCOMPARE(spy.count(), emits);
}

void TestRecordLen::streamModeNeverEmits()
{
    RecordLenParams p = hostBufferCamera();
    // Position 10 is 1.00s, so one step up shows 1.10s and two steps down from there end at
    // position 9.
    p.streamLengthPos = 10;
    RecordLen panel(&p);
    panel.show();
    QSignalSpy spy(&panel, &RecordLen::recordLen);
    QVERIFY(panel.maximumButton()->isVisible());
    QVERIFY(panel.maxLengthLabel()->text().contains("5000 (16 GB)"));
    panel.modeButton(1)->click();
    QCOMPARE(panel.params().streamMode, 1);
    QVERIFY(!panel.modeButton(0)->isChecked());
    QVERIFY(panel.streamSlider()->isVisible());
    QVERIFY(panel.folderEdit()->isVisible());
    QVERIFY(!panel.maximumButton()->isVisible());
    QVERIFY(panel.maxLengthLabel()->text().contains("Streaming Length"));

    panel.lengthPlusButton()->click();
    QCOMPARE(panel.streamSlider()->value(), 11);
    QVERIFY(panel.lengthLabel()->text().contains("1.10s"));
    panel.lengthMinusButton()->click();
    panel.lengthMinusButton()->click();
    QCOMPARE(panel.params().streamLengthPos, 9);
    // triggerAction() moves the slider the way a user does, with the signals that belong to it.
    // 374 is the last position, so the plus key has no effect there, and a page step takes off 10.
    panel.streamSlider()->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(panel.params().streamLengthPos, 374);
    panel.lengthPlusButton()->click();
    QCOMPARE(panel.params().streamLengthPos, 374);
    panel.streamSlider()->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(panel.params().streamLengthPos, 364);
    // In stream mode even the pre-trigger keys send no recordLen(), and the 1000 frames set for
    // memory recording stay as they were.
    panel.preTriggerPlusButton()->click();
    panel.fullPreTriggerButton()->click();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(panel.params().frames, 1000);
}

void TestRecordLen::hostBufferStreamButtonFollowsFrameRate()
{
    RecordLenParams p = hostBufferCamera();
    // Twice what the SSD takes, so the Stream button is disabled from the start.
    p.fps = 2000;
    RecordLen panel(&p);
    panel.show();
    QCOMPARE(panel.modeButton(0)->text(), QStringLiteral("DDR"));
    QVERIFY(!panel.modeButton(1)->isEnabled());
    // A disabled Stream button says why.
    QVERIFY(panel.streamReasonLabel()->isVisible());
    QVERIFY(panel.streamReasonLabel()->text().contains(
        QStringLiteral("Streaming: 1000 fps at most")));
    QCOMPARE(panel.modeButton(1)->toolTip(), QStringLiteral("Streaming: 1000 fps at most"));
    panel.grab().save(screenshotPath(QStringLiteral("trelvan_record_length_stream_off.png")));
    QSignalSpy spy(&panel, &RecordLen::recordLen);
    // The new rate of 800 lies below the limit of 1000, which enables streaming and hides the
    // reason. The same 1000 frames now last 1000 / 800 = 1.250 s, and the memory caption takes
    // over the new 6000 frames. No signal is sent, since the length itself did not change.
    panel.updateFrameRate(800, 6000, 0, 0, 1000);
    QVERIFY(panel.modeButton(1)->isEnabled());
    QVERIFY(!panel.streamReasonLabel()->isVisible());
    QVERIFY(panel.maxLengthLabel()->text().contains("6000 (16 GB)"));
    QVERIFY(panel.lengthLabel()->text().contains("1000 (1.250s)"));
    QCOMPARE(spy.count(), 0);
}

void TestRecordLen::ssdBackupRows()
{
    RecordLenParams p = memoryCamera();
    p.hasSsd = 1;
    p.multipleSegments = 1;
    // One below the upper end of 100, so the second click on plus must have no effect.
    p.ssdSegments = 99;
    RecordLen panel(&p);
    panel.show();
    // isVisible() is true only if the panel itself is on screen, so checks of this kind need
    // show() first.
    QVERIFY(!panel.autoBackupButton()->isVisible());
    panel.modeButton(1)->click();
    QCOMPARE(panel.params().recordTarget, 1);
    QVERIFY(panel.autoBackupButton()->isVisible());
    QVERIFY(panel.maxLengthLabel()->text().contains(">20000<"));
    // Auto backup off: the dependent rows are grey and disabled.
    QVERIFY(!panel.restartButton()->isEnabled());
    QVERIFY(panel.segmentsLabel()->text().contains("#444"));
    panel.autoBackupButton()->click();
    QCOMPARE(panel.params().ssdAutoBackup, 1);
    QVERIFY(panel.restartButton()->isEnabled());
    QVERIFY(panel.segmentsLabel()->text().contains("#FFAA34"));
    panel.segmentsPlusButton()->click();
    panel.segmentsPlusButton()->click();
    QCOMPARE(panel.params().ssdSegments, 100);
    panel.restartButton()->click();
    QCOMPARE(panel.params().ssdRestart, 1);
    // Going back to memory as the target hides the backup rows again.
    panel.modeButton(0)->click();
    QVERIFY(!panel.autoBackupButton()->isVisible());
}

void TestRecordLen::volumesAndFolderReachTheRecord()
{
    // The source has to be in place before the panel is built, because the panel makes its volume
    // buttons from this list.
    RecordLen::setVolumeSource([] {
        return QStringList{"/",      "/mnt/a", "/mnt/b",
                           "/mnt/c", "/mnt/d", "/mnt/" + QString(130, QLatin1Char('x'))};
    });
    RecordLenParams p = hostBufferCamera();
    p.streamMode = 1;
    p.volumeCount = 1;
    // A root already in the record is matched with the list by its path, so the third button comes
    // up checked.
    strcpy(p.volumeRoots[0], "/mnt/b");
    RecordLen panel(&p);
    QVERIFY(panel.volumeButton(2)->isChecked());
    // A long root shows its beginning and its end, whole in the tool tip.
    QPushButton* longRoot = panel.volumeButton(5);
    QVERIFY(longRoot->text().startsWith(QStringLiteral("/m")));
    QVERIFY(longRoot->text().endsWith(QStringLiteral("x")));
    QVERIFY(longRoot->text().contains(QChar(0x2026)));
    QVERIFY(longRoot->fontMetrics().horizontalAdvance(longRoot->text()) < longRoot->width());
    QCOMPARE(longRoot->toolTip(), QStringLiteral("/mnt/") + QString(130, QLatin1Char('x')));
    // The fourth button starts a new row at the left margin, so there are three volumes to a row.
    QCOMPARE(panel.volumeButton(3)->geometry(), QRect(4, panel.volumeButton(0)->y() + 48, 62, 44));
    for (int i : {0, 1, 3})
        panel.volumeButton(i)->click();
    QCOMPARE(panel.params().volumeCount, 4);
    // The record follows the order of the buttons and not the order of the clicks: "/mnt/b" was
    // chosen first, yet "/" stands at 0 and "/mnt/c" at 3.
    QCOMPARE(QByteArray(panel.params().volumeRoots[0]), QByteArray("/"));
    QCOMPARE(QByteArray(panel.params().volumeRoots[3]), QByteArray("/mnt/c"));
    // A fifth volume does not fit the record and is refused.
    panel.volumeButton(4)->click();
    QVERIFY(!panel.volumeButton(4)->isChecked());
    QCOMPARE(panel.params().volumeCount, 4);
    panel.volumeButton(0)->click();
    QCOMPARE(panel.params().volumeCount, 3);
    // The remaining roots move up and the freed last place is emptied, so no old path is left
    // behind the count.
    QCOMPARE(QByteArray(panel.params().volumeRoots[3]), QByteArray());
    // A root path longer than its field is refused too, not cut.
    panel.volumeButton(5)->click();
    QVERIFY(!panel.volumeButton(5)->isChecked());

    QCOMPARE(panel.folderEdit()->text(), QStringLiteral("S2DImages"));
    panel.folderEdit()->setText(QStringLiteral("Caf\u00e9"));
    // The folder name is stored as Latin-1, one byte for the accented letter; UTF-8 would need
    // two.
    QCOMPARE(QByteArray(panel.params().streamFolder), QByteArray("Caf\xe9"));
    QCOMPARE(panel.folderEdit()->maxLength(), 255);
}

// With the program's style sheet (padding, a bold checked button) a root
// shortened to its button keeps both ends in view, chosen or not.
void TestRecordLen::volumeRootsKeepTheirEnds()
{
    // The style sheet is read from resources compiled into the program, and these have to be
    // registered before a ":/" path can be opened.
    kxvInitResources();
    QFile style(QStringLiteral(":/res/csstyle.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    // Applies to the whole application and changes paddings and fonts, so it is taken back at the
    // end.
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    const QStringList roots{QStringLiteral("/run/user/1000/netns"), QStringLiteral("/"),
                            QStringLiteral("/media/camera-disk-2")};
    RecordLen::setVolumeSource([&] { return roots; });
    RecordLenParams p = hostBufferCamera();
    p.streamMode = 1;
    p.volumeCount = 1;
    strcpy(p.volumeRoots[0], "/run/user/1000/netns");
    RecordLen panel(&p);
    panel.show();
    // Waits until the window is really on screen, so that style and layout have been applied
    // before any text is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    for (int i = 0; i < roots.size(); ++i) {
        QPushButton* button = panel.volumeButton(i);
        const QString text = button->text();
        QVERIFY2(text.startsWith(QLatin1Char('/')), qPrintable(text));
        // Compares only the last character: the middle may be replaced by an ellipsis, while both
        // ends have to stay.
        QCOMPARE(text.right(1), roots[i].right(1));
        QStyleOptionButton option;
        option.initFrom(button);
        // The space left for the text once the style sheet's border and padding are taken off,
        // which is less than the button's width.
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // Measured in bold for each button, whether checked or not. A checked one is drawn bold,
        // and a text that fits only in the normal weight would lose its end as soon as it is
        // chosen.
        QFont bold = button->font();
        bold.setBold(true);
        QVERIFY2(QFontMetrics(bold).horizontalAdvance(text) <= room.width(),
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(text)
                                .arg(QFontMetrics(bold).horizontalAdvance(text))
                                .arg(room.width())));
    }
    QVERIFY(panel.volumeButton(0)->isChecked());
    QVERIFY(panel.grab().save(screenshotPath(QStringLiteral("trelvan_stream_volumes.png"))));
    // The lambda refers to the local list of roots, so it is taken out before that list goes away.
    RecordLen::setVolumeSource(nullptr);
    qApp->setStyleSheet(QString());
}

int main(int argc, char** argv)
{
    // Widgets need an application object first, so it is created ahead of the tests and lasts
    // through all of them.
    QTNApplication app(argc, argv);
    TestRecordLen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RecordLen.moc"
