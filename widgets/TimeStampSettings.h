#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <type_traits>

// One information field of the time-stamp overlay.
struct TimeStampField
{
    static constexpr int OptionCount = 10;

    int kind = 0;
    int enabled = 0;
    int position = 0;
    int options[OptionCount] = {};
    int defaultOptions[OptionCount] = {};
    QString valueText;

    int option(int i) const;
    int defaultOption(int i) const;
    void setOption(int i, int value);
};

struct TimeStampColor
{
    const char* name;
    QRgb rgb;
};

// Index 0 is "Transparent": no background box.
extern const TimeStampColor TimeStampColors[19];
extern const int TimeStampFontSizes[17];

// What the time-stamp overlay shows, where and how, and the texts it yields
// for the current frame. Copies share the field records, so values set
// through one copy show in texts composed from another; deepCopy() makes an
// independent set for editing.
class TimeStampSettings
{
public:
    static constexpr int FieldCount = 13;
    static constexpr int PositionCount = 7;
    static constexpr int ColorCount = 19;
    static constexpr int FontSizeCount = 17;

    enum Kind
    {
        Date = 0,
        Time,
        CameraName,
        AcquisitionName,
        SerialNumber,
        IpAddress,
        Resolution,
        FrameIndex,
        FrameRate,
        Exposure,
        TimeFromTrigger,
        TimeFromStart,
        IrigTime
    };

    TimeStampSettings();

    TimeStampSettings deepCopy() const;

    TimeStampField* field(int kind) const;
    static QString fieldName(int kind);
    static QString positionName(int position);
    // The largest value an option steps to; -1 when the option means nothing.
    static int optionMaximum(int kind, int option);

    void incrementOption(int kind, int option);
    void decrementOption(int kind, int option);
    void nextPosition(int kind);
    void previousPosition(int kind);
    void nextFont();
    void previousFont();
    void nextFontSize();
    void previousFontSize();

    // Sets a field's value text from the values of its kind, in the order the
    // kind takes them (missing trailing values count as 0):
    //   Date: year, month, day            Time: hour, minute, second
    //   SerialNumber: serial              IpAddress: IPv4 word (MSB first)
    //   Resolution: width, height         FrameIndex: index, trigger frame
    //   FrameRate: frames per second      Exposure: microseconds
    //   TimeFromTrigger: frame, recording mode, frame rate, trigger frame,
    //                    trigger-in delay (us), trigger-in debounce (us)
    //   TimeFromStart: frame, recording mode, frame rate, start count,
    //                  segment start count, sync count
    //   IrigTime: year, day of year, hour, minute, second, microseconds, marker
    template <typename... Values> void setFieldValue(int kind, Values... values)
    {
        static_assert((std::is_arithmetic_v<Values> && ...), "numbers only; texts have overloads");
        const double v[] = {double(values)..., 0.0};
        setFieldValues(kind, v, int(sizeof...(Values)));
    }
    // CameraName and AcquisitionName take text.
    void setFieldValue(int kind, const char* latin1Text);
    void setFieldValue(int kind, const QString& text);

    void composeTexts();
    QString positionText(int position) const;
    // Nine texts for the view's three rows (left, centre, right each); empty
    // when the overlay is off.
    QStringList overlayTexts() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool colorEnabled() const { return m_color; }
    void setColorEnabled(bool on) { m_color = on; }
    QString fontFace() const { return m_fontFace; }
    void setFontFace(const QString& face);
    int fontIndex() const;
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points) { m_fontSize = points; }
    int textColorIndex() const { return m_textColorIndex; }
    void setTextColorIndex(int index) { m_textColorIndex = index; }
    int backgroundColorIndex() const { return m_backgroundColorIndex; }
    void setBackgroundColorIndex(int index) { m_backgroundColorIndex = index; }
    QStringList fontFamilies() const;
    // Replaces the families offered (the face stays; its index is looked up).
    void setFontFamilies(const QStringList& families);

    QFont font() const;
    QColor textColor() const;
    QColor backgroundColor() const;
    QString textColorName() const;
    QString backgroundColorName() const;

private:
    using FieldSet = std::array<TimeStampField, FieldCount>;

    void setFieldValues(int kind, const double* values, int count);
    void loadFontFamilies() const;
    QColor shownColor(int index) const;

    std::shared_ptr<FieldSet> m_fields;
    QString m_positionTexts[PositionCount];
    bool m_enabled = true;
    bool m_color = true;
    QString m_fontFace = QStringLiteral("Arial");
    // The families and the face's place among them, read on first need.
    mutable int m_fontIndex = 0;
    int m_fontSize = 20;
    int m_textColorIndex = 2;
    int m_backgroundColorIndex = 0;
    mutable QStringList m_fontFamilies;
    mutable bool m_familiesLoaded = false;
};
