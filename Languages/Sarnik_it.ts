<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="11"/>
        <source>No raw or image file detected. Click Browse to select a different folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="13"/>
        <source>Unable to open RAW file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="14"/>
        <source>The conversion procedure has been aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="15"/>
        <source>Unable to delete the RAW file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="16"/>
        <source>Unable to create the images folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="17"/>
        <source>Unable to convert the RAW sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="18"/>
        <source>Abort the conversion?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="19"/>
        <source>Delete the Raw file and remove it from the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="20"/>
        <source>Delete the Image sequence and remove it from the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="21"/>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="23"/>
        <source>To delete a file, drag the icon of the file and drop it to this Recycle Bin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="25"/>
        <source>Raw files have been successfully converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="26"/>
        <source>Unable to open image sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="27"/>
        <source>Image sequence has been successfully converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="28"/>
        <source>Unable to delete the image sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="29"/>
        <source>Image sequence has been successfully saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="30"/>
        <source>Sequence parameters have changed. Save changes to file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="31"/>
        <source>Unable to duplicate SD-card. Not enough disk space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="32"/>
        <source>Unable to duplicate SD-Card. Read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="33"/>
        <source>SD-card duplication has been aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="34"/>
        <source>SD-card has been successfully duplicated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="35"/>
        <source>No segments in SD-card. Connect a different SD-card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="36"/>
        <source>Opening SD-card. Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="37"/>
        <source>Restart Sarnik to change options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="38"/>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="65"/>
        <source>Sarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="77"/>
        <source>RAW Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="77"/>
        <source>Images / Clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="77"/>
        <location filename="../sarnik/MainWindowItems.cpp" line="112"/>
        <source>SSD/SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="116"/>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="117"/>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="179"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="180"/>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="190"/>
        <source>First frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="190"/>
        <source>Previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="190"/>
        <source>Play backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="191"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="191"/>
        <source>Play forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="191"/>
        <source>Next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="192"/>
        <source>Last frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Set zero position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="206"/>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="215"/>
        <location filename="../sarnik/MainWindow.cpp" line="218"/>
        <location filename="../sarnik/MainWindow.cpp" line="223"/>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="229"/>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="231"/>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="232"/>
        <source>Full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="233"/>
        <source>Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="74"/>
        <source>Open Images Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="112"/>
        <source>SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="272"/>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="291"/>
        <location filename="../sarnik/MainWindowOpen.cpp" line="145"/>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="340"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="343"/>
        <source>Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="345"/>
        <source>Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="117"/>
        <source>Speed: %1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="204"/>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="206"/>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="214"/>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../sarnik/QSKApplication.cpp" line="107"/>
        <source>Enter raw file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
