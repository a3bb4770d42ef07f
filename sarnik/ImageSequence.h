#pragma once
// One image sequence or movie found in a folder, and the scan that finds them.

#include <QString>

#include <cstdint>
#include <vector>

// A plain record kept in a table of 256; zero-filled before use. The text
// fields hold file-system names as UTF-8 (QFile::encodeName), zero-terminated.
struct ImageSequence
{
    uint32_t format; // library format type of the first file
    int32_t frameCount;
    int32_t framesPerFile; // 1 numbered images; frames of one part of a split movie; all of a movie
    int32_t firstNumber;   // number of frame 0 (file number or part number)
    int32_t lastNumber;
    int32_t step;   // file numbers advance by this much per frame
    int32_t digits; // digits of the number in the names; 2 split movie; 0 none
    char folder[512];
    char label[256]; // folder relative to the scanned root, "" for the root
    char baseName[256];
    char extension[256]; // without the dot, as found

    QString folderPath() const;
    QString labelText() const;
    QString baseNameText() const;
    QString extensionText() const;
    bool isMovie() const;      // the library keeps many frames per file
    bool isSplitMovie() const; // a movie in numbered parts
    bool isNumbered() const;   // numbered image files
    // Numbered files with numbers missing between the first and the last
    // (or sharing one): frame i is then not the file of number first + i x step.
    bool hasGaps() const;
    // The file that holds frame `index` (0-based), with the folder in front on request.
    QString frameFileName(int index, bool withFolder) const;
};

static_assert(sizeof(ImageSequence) == 1308, "ImageSequence layout");

// Splits one file name into base, extension, number and digit count; format
// is the library's type of the name.
void parseSequenceFileName(const QString& name, QString* base, QString* extension, int* number,
                           int* digits, uint32_t* format);

// The files of a numbered sequence as the scan counted them, read again
// from its folder, in frame order (by number), each with its number.
struct SequenceFile
{
    int number;
    QString path;
};
std::vector<SequenceFile> listSequenceFiles(const ImageSequence& sequence);

void setSequenceRoot(const QString& folder);
QString sequenceRoot();
// scanImageSequences on the sequence root, empty label, one level of sub-folders.
int scanSequenceRoot(ImageSequence* records, int capacity);
// Fills up to capacity records from folder, then from its sub-folders while
// depth is above 0; returns the number filled.
int scanImageSequences(const QString& folder, const QString& label, ImageSequence* records,
                       int capacity, int depth);
