/*
 * Two checkable buttons act as a pair of tabs, with camera chosen at the start. A click first
 * settles both buttons through setTab and then emits tabSelect, so receivers find the new state in
 * place. The owner can call setTab directly to follow a change made elsewhere.
 */
#include "QSelToolbar.h"

#include "DovrelWidgetSizes.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace DovrelWidgetSizes;

QSelToolbar::QSelToolbar(QWidget* parent) : QLabel(parent)
{
    auto make = [this](const QString& name, const QString& icon, const QString& tip) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(widgetSize(14));
        button->setStyleSheet(buttonStyle(toggleStyle(), icon));
        button->setToolTip(tip);
        return button;
    };
    m_camera = make(QStringLiteral("camera"), QStringLiteral("opt_rec"), tr("Camera"));
    m_playback = make(QStringLiteral("playback"), QStringLiteral("opt_pb"), tr("Playback"));
    m_camera->setChecked(true);

    // A tab button always ends checked: a second tap on it must not leave no tab.
    connect(m_camera, &QPushButton::clicked, this, [this] {
        setTab(0);
        emit tabSelect(0);
    });
    connect(m_playback, &QPushButton::clicked, this, [this] {
        setTab(1);
        emit tabSelect(1);
    });

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin(),
                            DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin());
    box->setSpacing(DovrelWidgetSizes::margin());
    box->addWidget(m_camera);
    box->addWidget(m_playback);
}

// setChecked does not emit clicked, so this cannot loop back into tabSelect. A value other than 0
// or 1 leaves both buttons unchecked.
void QSelToolbar::setTab(int tab)
{
    m_camera->setChecked(tab == 0);
    m_playback->setChecked(tab == 1);
}
