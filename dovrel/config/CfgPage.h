#pragma once

// What every configuration page shares: caption formats, the looks and sizes
// of step, arrow and choice buttons, ruler colours, the stepped slider and
// the slider rows of the record and paint pages.

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QSlider;
class QWidget;
class RulerWidget;

namespace cfgpage {

// Base size of the page controls (widget kind 15): 56 x 40 at scale 1.
QSize controlSize();

QString valueCaption(const QString& caption, const QString& value);
QString greyCaption(const QString& caption, const QString& value);
QString titleCaption(const QString& caption);
QString greyTitleCaption(const QString& caption);
QString lineCaption(const QString& caption, const QString& value);

// Checked look of choice and toggle buttons.
QString checkedLook();
// Widens a text button so that its text, bold when checked, is not cut.
void fitButtonText(QPushButton* button);

// A text-less square button that shows the image (its "_dsb" variant while
// disabled) and repeats while held.
void makeImageButton(QAbstractButton* button, const QString& image, int delayMs, int intervalMs);
inline void makeStepButton(QAbstractButton* button, const QString& image)
{
    makeImageButton(button, image, 300, 40);
}
inline void makeArrowButton(QAbstractButton* button, const QString& image)
{
    makeImageButton(button, image, 300, 100);
}

// The ruler colours of the pages: scale, marker and label colour.
void styleRuler(RulerWidget* ruler, const QColor& text = QColor(220, 220, 220));

// Performs a slider action with the page's own page step in place of the
// toolkit's; false for actions that are not steps (moves and none).
bool sliderStep(QAbstractSlider* slider, int action, int pageStep);

// A move of the handle that no drag made (the wheel): takes the handle's
// position as the slider's value and returns true; false for anything else.
bool takeLooseMove(QAbstractSlider* slider, int action);

// The three connections of a stepped slider: a drag calls moved with the
// handle's value; a release after a drag or a step action (with the page's
// own page step) or a move no drag made (the wheel) calls committed with the
// slider's value and whether it was the release. A tap on the handle (no
// drag) calls neither.
void connectSteppedSlider(QObject* context, QSlider* slider, int pageStep, std::function<void(int)> moved,
                          std::function<void(int, bool)> committed);

// Checks button `index` of a row and unchecks the others (none for an index
// outside the row).
void checkRow(const QList<QAbstractButton*>& row, int index);

// A record or paint page row: minus, slider over ruler, plus, value caption.
struct SliderRow
{
    QWidget* widget = nullptr;
    QPushButton* minus = nullptr;
    QSlider* slider = nullptr;
    RulerWidget* ruler = nullptr;
    QPushButton* plus = nullptr;
    QLabel* label = nullptr;
    QList<QWidget*> parts() const;
    void setEnabled(bool enabled) const;
};

// Builds the row with objects named <prefix>Widget, <prefix>BtnMi,
// <prefix>Slider, <prefix>Ruler, <prefix>BtnPl and <prefix>Lbl; the caption
// is captionWidthFactor x H wide (plus extra pixels) and H high.
SliderRow makeSliderRow(QWidget* page, const QString& prefix, int minimum, int maximum,
                        const QStringList& rulerLabels, int repeatIntervalMs, int captionExtra,
                        int captionWidthFactor = 2);

// Clamps a value into [minimum, maximum]; a range given upside down leaves
// the value as it is.
int clampTo(int value, int minimum, int maximum);

} // namespace cfgpage
