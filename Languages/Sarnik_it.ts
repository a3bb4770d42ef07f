<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>InfoDlg</name>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="14"/>
        <source>%1 s (%2 images)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="15"/>
        <source>%1 images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="22"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="37"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="37"/>
        <source>Camera Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="37"/>
        <source>Total Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="38"/>
        <source>Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="38"/>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="38"/>
        <source>Pixel depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="39"/>
        <source>Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="39"/>
        <source>Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="39"/>
        <source>File Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="41"/>
        <source>%1 (3D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="45"/>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="46"/>
        <source>%1 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="47"/>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="47"/>
        <location filename="../sarnik/InfoDlg.cpp" line="48"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="48"/>
        <source>%1 us</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
        <location filename="../sarnik/MainWindowItems.cpp" line="135"/>
        <source>SSD/SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="86"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="119"/>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="120"/>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="182"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="183"/>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="193"/>
        <source>First frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="193"/>
        <source>Previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="193"/>
        <source>Play backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="194"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="194"/>
        <source>Play forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="194"/>
        <source>Next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="195"/>
        <source>Last frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="203"/>
        <source>Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="204"/>
        <source>Set zero position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="209"/>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="218"/>
        <location filename="../sarnik/MainWindow.cpp" line="221"/>
        <location filename="../sarnik/MainWindow.cpp" line="226"/>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="232"/>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="234"/>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="235"/>
        <source>Full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="236"/>
        <source>Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="97"/>
        <source>Open Images Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="135"/>
        <source>SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="295"/>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="314"/>
        <location filename="../sarnik/MainWindowOpen.cpp" line="145"/>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="363"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="366"/>
        <source>Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="368"/>
        <source>Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="401"/>
        <source>Segment %1</source>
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
    <name>SettingsDlg</name>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="29"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="36"/>
        <source>Download Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="41"/>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="51"/>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="51"/>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="53"/>
        <source>Render images with OpenGL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="59"/>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="59"/>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="59"/>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="59"/>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="61"/>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="66"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="67"/>
        <source>Cancel</source>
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
