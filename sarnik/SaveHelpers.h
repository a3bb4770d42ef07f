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
// created. Each file is written under a hidden temporary name beside its own
// (addFile gives it) and takes its name only when the run stands (keep), by a
// rename: whenever the run ends, and however (taken back, kept, or the
// process killed in between), every name holds what it held before or the
// run's whole new file, never a file cut short, and a user's file is never
// only under a hidden name. A run that fails removes what it wrote and the
// folders it made; the files it would have replaced were never touched.
//
// The run notes its files in a small journal in their folder (a hidden
// ".sarnik-save-<id>" file, locked while the run lives) and links it from the
// user's list of unfinished runs. A run that never ended (the process was
// killed) is put right from its journal at the next start
// (recoverUnfinishedRuns) or the next run in the same folder (recoverFolder):
// its files put in place when it had begun to, else its temporary files and
// the folders it made removed.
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
    // A file the run is about to write: the name to write it under (in the
    // same folder, with the same extension), noted before it is opened.
    // Empty when the run must not write it: a folder stands under that name,
    // or the run's journal cannot be written.
    QString addFile(const QString& path);
    // Removes the files written, then the folders made, the deepest first
    // and each only when nothing else is in it. Every file that was there
    // stays as it was.
    void takeBack();
    // The run stands: each file takes its name, replacing what was there
    // (a file, or a link under that name). False when a file could not be
    // put in place (it is removed; the others stand).
    bool keep();

    // Puts right the runs in folder that ended without being kept or taken
    // back (their process was killed); a run that still lives is left alone.
    static void recoverFolder(const QString& folder);
    // The same for every run on the user's list of unfinished runs: at start.
    static void recoverUnfinishedRuns();

private:
    struct Entry
    {
        QString path; // the file's own name
        QString temp; // where the run writes it
    };
    struct Journal
    {
        QString folder;
        QString path;
        QString id;
        int fd = -1;
    };
    Journal* journalFor(const QString& folder);
    void closeJournals();

    QList<Entry> m_files;
    QStringList m_folders; // outermost first
    QList<Journal> m_journals;
};
