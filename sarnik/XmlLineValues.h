#pragma once
// The small side files (tn.xml, a sequence's name.xml) are read line by line,
// not parsed as XML: one element a line, the way they have always been written.

#include <QString>

#include <cstdint>
#include <initializer_list>

struct XmlLineValue
{
    const char* element; // "Fps" for lines holding <Fps>
    int32_t* value;      // left alone when the line's text is not a decimal integer
};

// Reads path as text. Its first line (at most 511 characters) must hold "<root>";
// then every line up to one holding "</root>" (or the end) that holds "<element>"
// of one of values sets that value from the text between the line's first '>'
// and its last '<'. False when the file cannot be read or its first line differs.
bool readXmlLineValues(const QString& path, const char* root,
                       std::initializer_list<XmlLineValue> values);
