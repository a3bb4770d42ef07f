/*
 * Holds the fixed format and pixel format tables, and finds a format's name by walking its table.
 */
#include "ConvertOptions.h"

const ImageFormatEntry ImageFormatTable[18] = {
    {1, "TIF"},  {2, "BMP"},  {3, "JPG"},  {4, "PNG"},  {5, "TP2"},   {6, "FBA"},
    {7, "DPX"},  {51, "DNG"}, {11, "MPT"}, {12, "VBR"}, {14, "VBX"},  {13, "AVI"},
    {16, "MPG"}, {18, "MP4"}, {20, "MOV"}, {17, "WMV"}, {34, "CH10"}, {0, ""},
};

const int32_t OfferedFormats[12] = {1, 2, 3, 4, 7, 51, 13, 16, 18, 20, 17, 0};

const char* const PixelFormatNames[6] = {"Mono", "BGR", "RGB", "YUV420", "YUV422", "YUV444"};

QString formatName(int id)
{
    // The row with id 0 ends the walk, so 0 itself gives an empty name, while 51 gives DNG.
    for (const ImageFormatEntry* row = ImageFormatTable; row->id != 0; ++row)
        if (row->id == id) return QString::fromLatin1(row->name);
    return QString();
}
