/*
 * Drives the time stamp dialog through its own widgets, found by object name, and checks the text
 * in its labels and the settings it hands back. Two helpers do the repeated work: one clicks a
 * row's minus or plus button, the other cuts the value out of that row's label. The dialog class
 * remembers the last list item after a dialog is gone, so tests that move the selection end by
 * choosing row 0. Edits are expected in the dialog's own copy, with the settings passed in left as
 * they were.
 */
#include "QTNApplication.h"
#include "TimeStampDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Looks the button up by object name among the dialog's descendants; findChild gives null for an
// unknown name, so names must match the dialog's exactly.
QPushButton* button(TimeStampDlg& dlg, const QString& name)
{
    return dlg.findChild<QPushButton*>(name);
}

// Takes the value out of the label's rich text, since the label holds caption and value together.
// The text between the coloured bold tag and the next closing tag is returned, so a label ending
// in "#FFAA34><b>UTC</b>" gives "UTC".
QString shown(TimeStampDlg& dlg, const QString& row)
{
    const QString t = dlg.findChild<QLabel*>(row + QStringLiteral("Val"))->text();
    // The marker is 11 characters long, so adding 11 moves from its first character to the first
    // one of the value.
    const int start = t.indexOf(QStringLiteral("#FFAA34><b>")) + 11;
    return t.mid(start, t.indexOf(QStringLiteral("</b>"), start) - start);
}

void click(TimeStampDlg& dlg, const QString& row, const QString& keys)
{
    // A '-' clicks the row's "Mi" button and any other character its "Pl" button, so "++" on Opt1
    // clicks Opt1Pl twice.
    for (QChar k : keys)
        button(dlg, row + (k == '-' ? QStringLiteral("Mi") : QStringLiteral("Pl")))->click();
}

} // namespace

class TestTimeStampDlg : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in declaration order, and this one expects Date without selecting it,
    // so it has to stay ahead of the tests that change the remembered item.
    void opensOnDateThenOnLastItem();
    void itemOptions_data();
    void itemOptions();
    void colours();
    void editsStayInTheCopyUntilTaken();
    void resetUnchecksEveryItem();
    void valuesShownWhole();
};

void TestTimeStampDlg::opensOnDateThenOnLastItem()
{
    TimeStampSettings settings;
    {
        TimeStampDlg first(settings);
        first.show();
        QCOMPARE(first.findChild<QGroupBox*>("groupBox1")->title(), QStringLiteral("Date"));
        // The Date item has no options to show, so both option rows stay hidden; isVisible() means
        // something only because the dialog has been shown.
        QVERIFY(!first.findChild<QLabel*>("Opt1Val")->isVisible());
        QVERIFY(!first.findChild<QLabel*>("Opt2Val")->isVisible());
        QCOMPARE(first.findChild<QListWidget*>("listWidget")->item(12)->text(),
                 QStringLiteral("IRIG/GPS/PTP Time"));
        first.findChild<QListWidget*>("listWidget")->setCurrentRow(12);
        QVERIFY(first.findChild<QLabel*>("Opt2Val")->isVisible());
        QCOMPARE(shown(first, "Opt1"), QStringLiteral("UTC"));
        QCOMPARE(shown(first, "Opt2"), QStringLiteral("0"));
        // Leaves row 9 selected when the first dialog is destroyed at the end of this block; the
        // second dialog must then open on it.
        first.findChild<QListWidget*>("listWidget")->setCurrentRow(9);
    }
    TimeStampDlg second(settings);
    QCOMPARE(second.findChild<QGroupBox*>("groupBox1")->title(), QStringLiteral("Exposure"));
    QCOMPARE(TimeStampDlg::lastTimeStampItem(), 9);
    // Puts the remembered item back to Date, because it would otherwise carry over into the
    // dialogs of later tests.
    second.findChild<QListWidget*>("listWidget")->setCurrentRow(0);
}

void TestTimeStampDlg::itemOptions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // One step back from the first position lands on the last one, while two steps forward in the
    // next row give Top-Right.
    QTest::newRow("position wraps back") << 0 << "Pos"
                                         << "-"
                                         << "Center-Center";
    QTest::newRow("position forward") << 3 << "Pos"
                                      << "++"
                                      << "Top-Right";
    QTest::newRow("frame index origin") << 7 << "Opt1"
                                        << "+"
                                        << "Trigger position";
    QTest::newRow("exposure units wrap") << 9 << "Opt1"
                                         << "-"
                                         << "s";
    // Four steps back are needed to get from the default precision to "0 (us)", so this row fixes
    // both the default and the order of the choices.
    QTest::newRow("precision wraps to the last") << 10 << "Opt1"
                                                 << "----"
                                                 << "0 (us)";
    // Each click moves the offset by one hour from plain UTC: two forward give +02:00 and one back
    // gives -01:00.
    QTest::newRow("UTC offset east") << 12 << "Opt1"
                                     << "++"
                                     << "UTC +02:00";
    QTest::newRow("UTC offset west") << 12 << "Opt1"
                                     << "-"
                                     << "UTC -01:00";
    QTest::newRow("leap seconds") << 12 << "Opt2"
                                  << "+"
                                  << "1";
}

void TestTimeStampDlg::itemOptions()
{
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    TimeStampSettings settings;
    TimeStampDlg dlg(settings);
    // The item must be selected before clicking, because the Pos and Opt buttons act on the
    // current list row.
    dlg.findChild<QListWidget*>("listWidget")->setCurrentRow(row);
    click(dlg, control, keys);
    QCOMPARE(shown(dlg, control), text);
    dlg.findChild<QListWidget*>("listWidget")->setCurrentRow(0);
}

void TestTimeStampDlg::colours()
{
    TimeStampSettings settings;
    settings.setTextColorIndex(1);
    settings.setBackgroundColorIndex(0);
    TimeStampDlg dlg(settings);
    click(dlg, "FontCl", "-");
    // Stepping back from 1 gives 18 and stepping forward again gives 1, so the text colour passes
    // over index 0 in both directions.
    QCOMPARE(dlg.timeStampSettings().textColorIndex(), 18);
    click(dlg, "FontCl", "+");
    QCOMPARE(dlg.timeStampSettings().textColorIndex(), 1);
    QSet<int> seen;
    for (int i = 0; i < 19; ++i) {
        click(dlg, "BkgCl", "+");
        seen << dlg.timeStampSettings().backgroundColorIndex();
    }
    // Nineteen clicks giving nineteen different indexes show that the background cycle visits each
    // colour once before repeating, the current text colour included.
    QCOMPARE(seen.size(), 19);
    QCOMPARE(shown(dlg, "BkgCl"), dlg.timeStampSettings().backgroundColorName());
    // Read from the caller's object, which the dialog does not change, so it still holds the
    // starting size after the click.
    const int size = settings.fontSize();
    click(dlg, "FontSz", "+");
    QVERIFY(dlg.timeStampSettings().fontSize() != size);
    QCOMPARE(shown(dlg, "FontSz"), QString::number(dlg.timeStampSettings().fontSize()));
}

void TestTimeStampDlg::editsStayInTheCopyUntilTaken()
{
    TimeStampSettings app;
    const TimeStampSettings alias = app; // shares the field records, as the overlay does
    // Written through app but also seen through alias, as both point to the same field records;
    // that is why alias is later expected to show 1 here.
    app.field(TimeStampSettings::Exposure)->enabled = 1;
    TimeStampDlg dlg(app);
    // List rows and field indexes coincide, so a field constant such as Exposure also serves as
    // the row number.
    auto* list = dlg.findChild<QListWidget*>("listWidget");
    QCOMPARE(list->item(TimeStampSettings::Exposure)->checkState(), Qt::Checked);
    list->setCurrentRow(TimeStampSettings::Exposure);
    list->item(TimeStampSettings::Exposure)->setCheckState(Qt::Unchecked);
    list->item(TimeStampSettings::Date)->setCheckState(Qt::Checked);
    click(dlg, "Pos", "+");
    click(dlg, "Opt1", "+");
    click(dlg, "FontCl", "+");
    dlg.findChild<QCheckBox*>("btnTSEnable")->click();
    button(dlg, "Cancel")->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    // Nothing reached the application's settings or anything sharing them.
    QCOMPARE(alias.field(TimeStampSettings::Exposure)->enabled, 1);
    QCOMPARE(alias.field(TimeStampSettings::Date)->enabled, 0);
    QCOMPARE(alias.field(TimeStampSettings::Exposure)->position, 0);
    // Compared with newly built default settings, so the check does not depend on what the default
    // option value is.
    QCOMPARE(alias.field(TimeStampSettings::Exposure)->option(0),
             TimeStampSettings().field(9)->option(0));
    // The text colour and the overall switch are checked on app itself, since they sit outside the
    // field records that alias shares.
    QCOMPARE(app.textColorIndex(), TimeStampSettings().textColorIndex());
    QVERIFY(app.enabled());

    // The edited copy holds every change, and owns its records.
    const TimeStampSettings edited = dlg.timeStampSettings();
    QCOMPARE(edited.field(TimeStampSettings::Exposure)->enabled, 0);
    QCOMPARE(edited.field(TimeStampSettings::Date)->enabled, 1);
    QCOMPARE(edited.field(TimeStampSettings::Exposure)->position, 1);
    QVERIFY(!edited.enabled());
    list->setCurrentRow(0);
}

void TestTimeStampDlg::resetUnchecksEveryItem()
{
    TimeStampSettings settings;
    // Every field is switched on first, so that a zero afterwards can only come from the reset.
    for (int k = 0; k < TimeStampSettings::FieldCount; ++k)
        settings.field(k)->enabled = 1;
    TimeStampDlg dlg(settings);
    button(dlg, "ResetBtn")->click();
    const TimeStampSettings edited = dlg.timeStampSettings();
    for (int k = 0; k < TimeStampSettings::FieldCount; ++k)
        QCOMPARE(edited.field(k)->enabled, 0);
    // Reset clears the items but leaves the overall switch on, both in the settings and in its
    // check box.
    QVERIFY(edited.enabled());
    QVERIFY(dlg.findChild<QCheckBox*>("btnTSEnable")->isChecked());
    button(dlg, "Ok")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestTimeStampDlg::valuesShownWhole()
{
    // At the size it opens with, over a window styled as the main window,
    // every row shows its caption and value in full (the IRIG item shows all
    // three item rows).
    QWidget window;
    window.setStyleSheet(QTNApplication::instance()->panelStyleSheet());
    TimeStampSettings settings;
    // The window is passed as parent because a style sheet reaches child widgets through it;
    // without a parent the rows would be measured in the default style.
    TimeStampDlg dlg(settings, &window);
    dlg.findChild<QListWidget*>("listWidget")->setCurrentRow(12);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (const char* row : {"Pos", "Opt1", "Opt2", "FontNm", "FontSz", "FontCl", "BkgCl"}) {
        const QLabel* value = dlg.findChild<QLabel*>(QLatin1String(row) + QStringLiteral("Val"));
        // A label lower than its size hint would have its text cut off; the row name is given as
        // the message to tell which one failed.
        QVERIFY2(value->height() >= value->sizeHint().height(), row);
    }
    dlg.findChild<QListWidget*>("listWidget")->setCurrentRow(0);
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestTimeStampDlg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TimeStampDlg.moc"
