#pragma once

// Small helpers the panel tests share: answering the number pad and
// pressing a value caption the way a finger does.

#include "QTNApplication.h"
#include "TouchPad.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Answers the next pads with `typed` (a null string cancels) and records
// what each pad showed when it opened.
struct PadAnswer
{
    QString typed;
    QStringList titles;
    QStringList startTexts;
    QList<double> minimums;
    QList<double> maximums;

    explicit PadAnswer(const QString& text) : typed(text)
    {
        TouchPad::setAnswerer([this](const TouchPad& pad) {
            titles.append(pad.windowTitle());
            startTexts.append(pad.text());
            minimums.append(pad.isDecimal() ? pad.doubleMinimum() : pad.intMinimum());
            maximums.append(pad.isDecimal() ? pad.doubleMaximum() : pad.intMaximum());
            return typed;
        });
    }
    ~PadAnswer() { TouchPad::setAnswerer(nullptr); }
};

// A press lands on the caption label and travels up to the panel, as it
// does on the screen.
inline void pressOn(QWidget* child)
{
    QTest::mousePress(child, Qt::LeftButton, {}, child->rect().center());
}

// Saves a panel as a PNG when KXV_SCREENSHOTS names a folder.
inline void saveScreenshot(QWidget* panel, const QString& name)
{
    const QString folder = qEnvironmentVariable("KXV_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Shown as the main window shows it: under the window's panel style.
    QWidget host;
    host.setStyleSheet(QTNApplication::instance()->panelStyleSheet());
    QWidget* owner = panel->parentWidget();
    panel->setParent(&host);
    panel->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    panel->setParent(owner);
}

#define KXV_PANEL_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv)                                                           \
    {                                                                                         \
        QTNApplication app(argc, argv);                                                       \
        app.loadSettings();                                                                   \
        TestClass test;                                                                       \
        return QTest::qExec(&test, argc, argv);                                               \
    }
