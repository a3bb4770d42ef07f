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
// created. A run that fails takes all of it back, and leaves alone whatever
// was there before it.
class RunOutput
{
public:
    // Creates folder with its missing parents, noting them (also when
    // making one fails, so that taking back removes those that were made).
    bool makeFolder(const QString& folder);
    // A file the run writes.
    void addFile(const QString& path);
    // Removes the files noted, then the folders made, the deepest first and
    // each only when nothing else is in it.
    void takeBack();

private:
    QStringList m_files;
    QStringList m_folders; // outermost first
};
