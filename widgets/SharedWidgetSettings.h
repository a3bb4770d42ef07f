#pragma once

#include <QString>

#include <cstdint>

// The few values of the running program that the shared tiles, bars and dial
// read: its button font size, its playback-loop flag and its camera model
// names. The program fills them in before it builds its window; the widgets
// library cannot reach the application object or the camera layer itself.
struct SharedWidgetSettings
{
    using ModelNameFunction = QString (*)(uint32_t modelCode, uint32_t subModel,
                                          uint32_t optionBits, bool longForm);

    // The second font size of the program, in points (bar and tile buttons).
    int buttonFontSize = 11;
    // The program's own loop flag, which the system bar's loop button writes;
    // null keeps the flag here.
    bool* playbackLoop = nullptr;
    // The camera layer's model names; null gives a plain "M<code>".
    ModelNameFunction modelName = nullptr;

    bool loopFlag() const { return playbackLoop ? *playbackLoop : m_ownLoop; }
    void setLoopFlag(bool on) { (playbackLoop ? *playbackLoop : m_ownLoop) = on; }
    QString modelText(uint32_t modelCode, uint32_t subModel, uint32_t optionBits) const
    {
        return modelName ? modelName(modelCode, subModel, optionBits, true)
                         : QStringLiteral("M%1").arg(modelCode);
    }

    static SharedWidgetSettings& current();

private:
    bool m_ownLoop = false;
};
