#pragma once
// Small routines the save, conversion and delete paths share: the grey
// palette handed with every frame, region copies, what a run made and the
// removal of a recording's folder.

#include <QString>
#include <QStringList>

#include <cstdint>

// count entries of 4 bytes {i, i, i, 0}: blue, green, red and the reserved
// byte, which stays 0 as every palette reader expects.
void makeGreyPalette(uint32_t* out, int count);

// Copies a rectangle of rows x width pixels starting at (x, y) of a frame
// sourceWidth pixels wide into a packed buffer; bytes a pixel from depth
// (1 up to 8, 2 up to 16, 3 up to 24, else 6).
void copyRegion(int x, int y, int width, int rows, int sourceWidth, int depth,
                const uint8_t* source, uint8_t* destination);
int regionBytesPerPixel(int depth);

// Removes the folder and everything in it. Links inside are removed as links
// and never followed, so nothing outside the folder is touched; a folder that
// is itself a link loses only the link. Stops at the first entry that cannot
// be removed and names it in *failed.
bool removeFolderRecursively(const QString& path, QString* failed = nullptr);

// True when at least one file of folder matches the name filter.
bool countMatchingFiles(const QString& folder, const QString& nameFilter);

// What one run of a writer made: the files it wrote and the folders it
// created. A run that fails takes all of it back, and leaves whatever was
// there before it as it was: a file the run would replace is moved aside
// under a hidden name before the run writes it, and put back when the run
// is taken back. A run that stands (kept, or simply ended) lets the files
// it replaced go.
class RunOutput
{
public:
    RunOutput() = default;
    ~RunOutput();
    RunOutput(const RunOutput&) = delete;
    RunOutput& operator=(const RunOutput&) = delete;

    // Creates folder with its missing parents, noting them (also when
    // making one fails, so that taking back removes those that were made).
    bool makeFolder(const QString& folder);
    // A file the run is about to write, noted before it is opened. False when
    // something there by that name cannot be moved aside: the run must not
    // write it then.
    bool addFile(const QString& path);
    // Removes the files noted and puts back what they replaced, then removes
    // the folders made, the deepest first and each only when nothing else
    // is in it.
    void takeBack();
    // The run stands: what its files replaced is removed.
    void keep();

private:
    QStringList m_files;
    QStringList m_folders; // outermost first
    QList<QPair<QString, QString>> m_aside; // (path, where its old file waits)
};
