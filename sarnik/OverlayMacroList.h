#pragma once
// The text macros Sarnik expands in the names it writes, and the field names
// of the information dialog, in one translatable table owned by the
// application. "$(D)" date, "$(T)" time and "$(C)" camera come from the open
// recording; "$(X)" .. "$(W)" are the four user values.

#include <QCoreApplication>
#include <QString>
#include <QVector>

class OverlayMacroList
{
    Q_DECLARE_TR_FUNCTIONS(OverlayMacroList)
public:
    struct Field
    {
        QString label;
        QString value;
    };
    static constexpr int FixedCount = 3;
    static constexpr int UserCount = 4;
    static constexpr int InfoFieldCount = 9;

    OverlayMacroList();

    // Empties the four user values.
    void resetValues();
    void setFixedValue(int index, const QString& value);
    void setUserValue(int index, const QString& value);

    const QVector<Field>& fixedFields() const { return m_fixed; }
    const QVector<Field>& userValues() const { return m_user; }
    const QStringList& macros() const { return m_macros; }

    // The text with every macro replaced by its field's value.
    QString expand(const QString& text) const;

    // The information dialog's row names, translated.
    static QString infoFieldName(int index);

    QString text;

private:
    QVector<Field> m_fixed;
    QVector<Field> m_user;
    QStringList m_macros;
};
