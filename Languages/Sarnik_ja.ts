<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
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
        <location filename="../sarnik/InfoDlg.cpp" line="40"/>
        <source>%1 (3D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="44"/>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="45"/>
        <source>%1 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="46"/>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="46"/>
        <location filename="../sarnik/InfoDlg.cpp" line="47"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="47"/>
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
        <location filename="../sarnik/SarnikMessages.cpp" line="66"/>
        <source>Sarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="79"/>
        <source>RAW Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="79"/>
        <source>Images / Clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="79"/>
        <location filename="../sarnik/MainWindowItems.cpp" line="127"/>
        <source>SSD/SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="89"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="122"/>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="123"/>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="189"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="190"/>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>First frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>Previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>Play backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Play forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="202"/>
        <source>Last frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="210"/>
        <source>Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="211"/>
        <source>Set zero position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="216"/>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="225"/>
        <location filename="../sarnik/MainWindow.cpp" line="328"/>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="226"/>
        <location filename="../sarnik/MainWindow.cpp" line="234"/>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="236"/>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="238"/>
        <source>Full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="239"/>
        <source>Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="92"/>
        <source>Open Images Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="127"/>
        <source>SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="277"/>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="299"/>
        <location filename="../sarnik/MainWindowOpen.cpp" line="142"/>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="344"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="347"/>
        <source>Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="349"/>
        <source>Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="380"/>
        <source>Segment %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="109"/>
        <source>Speed: %1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="188"/>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="190"/>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="198"/>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SdDuplicator</name>
    <message>
        <location filename="../sarnik/SdDuplicator.cpp" line="134"/>
        <source>Saving block %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="30"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="37"/>
        <source>Download Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="42"/>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="52"/>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="52"/>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="54"/>
        <source>Render images with OpenGL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="62"/>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="67"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="68"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../sarnik/QSKApplication.cpp" line="102"/>
        <source>Enter raw file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
