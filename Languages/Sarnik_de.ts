<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>InfoDlg</name>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="14"/>
        <source>%1 s (%2 images)</source>
        <translation>%1 s (%2 Bilder)</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="15"/>
        <source>%1 images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="22"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="37"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="37"/>
        <source>Camera Model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="37"/>
        <source>Total Time</source>
        <translation>Gesamtzeit</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="38"/>
        <source>Pre-Trigger</source>
        <translation>Pre-Trigger</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="38"/>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="38"/>
        <source>Pixel depth</source>
        <translation>Pixeltiefe</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="39"/>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="39"/>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="39"/>
        <source>File Type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="40"/>
        <source>%1 (3D)</source>
        <translation>%1 (3D)</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="44"/>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="45"/>
        <source>%1 bit</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <location filename="../sarnik/InfoDlg.cpp" line="46"/>
        <source>%1 fps</source>
        <translation type="unfinished">%1 fps</translation>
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
        <translation>%1 µs</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="11"/>
        <source>No raw or image file detected. Click Browse to select a different folder.</source>
        <translation>Keine RAW- oder Bilddatei gefunden. Klicken Sie auf Durchsuchen, um einen anderen Ordner zu wählen.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="13"/>
        <source>Unable to open RAW file.</source>
        <translation>RAW-Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="14"/>
        <source>The conversion procedure has been aborted.</source>
        <translation>Die Konvertierung wurde abgebrochen.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="15"/>
        <source>Unable to delete the RAW file.</source>
        <translation>Die RAW-Datei kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="16"/>
        <source>Unable to create the images folder.</source>
        <translation>Der Bilderordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="17"/>
        <source>Unable to convert the RAW sequence.</source>
        <translation>Die RAW-Sequenz kann nicht konvertiert werden.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="18"/>
        <source>Abort the conversion?</source>
        <translation>Konvertierung abbrechen?</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="19"/>
        <source>Delete the Raw file and remove it from the list?</source>
        <translation>RAW-Datei löschen und aus der Liste entfernen?</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="20"/>
        <source>Delete the Image sequence and remove it from the list?</source>
        <translation>Bildsequenz löschen und aus der Liste entfernen?</translation>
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
        <translation>Bildsequenz kann nicht geöffnet werden.</translation>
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
        <translation>Die Sequenzparameter wurden geändert. Änderungen in der Datei speichern?</translation>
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
        <translation>Keine Segmente auf der SD-Karte. Schließen Sie eine andere SD-Karte an.</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="36"/>
        <source>Opening SD-card. Please wait!</source>
        <translation>SD-Karte wird geöffnet. Bitte warten!</translation>
    </message>
    <message>
        <location filename="../sarnik/SarnikMessages.cpp" line="37"/>
        <source>Restart Sarnik to change options.</source>
        <translation>Starten Sie Sarnik neu, um die Optionen zu ändern.</translation>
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
        <translation>Sarnik</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="79"/>
        <source>RAW Files</source>
        <translation>RAW-Dateien</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="79"/>
        <source>Images / Clips</source>
        <translation>Bilder / Clips</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="79"/>
        <location filename="../sarnik/MainWindowItems.cpp" line="127"/>
        <source>SSD/SD-Card</source>
        <translation>SSD/SD-Karte</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="89"/>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="122"/>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="123"/>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="189"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="190"/>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>First frame</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>Previous frame</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="200"/>
        <source>Play backward</source>
        <translation>Rückwärts abspielen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Play forward</source>
        <translation>Vorwärts abspielen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="201"/>
        <source>Next frame</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="202"/>
        <source>Last frame</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="210"/>
        <source>Zero</source>
        <translation>Null</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="211"/>
        <source>Set zero position</source>
        <translation>Nullposition setzen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="216"/>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="225"/>
        <location filename="../sarnik/MainWindow.cpp" line="328"/>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="226"/>
        <location filename="../sarnik/MainWindow.cpp" line="234"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="236"/>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="238"/>
        <source>Full size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindow.cpp" line="239"/>
        <source>Fit to window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="92"/>
        <source>Open Images Folder</source>
        <translation>Bilderordner öffnen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="127"/>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="277"/>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation>%1 Einträge (%2 bis %3 von %4)</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="299"/>
        <location filename="../sarnik/MainWindowOpen.cpp" line="142"/>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="344"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="347"/>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="349"/>
        <source>Info...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowItems.cpp" line="380"/>
        <source>Segment %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="109"/>
        <source>Speed: %1 fps</source>
        <translation>Geschwindigkeit: %1 fps</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="188"/>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation>%1 - Bild %2 von %3 (Pos: %4)</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="190"/>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation>%1 - Bild %2 von %3 (BROC:%4 Pos: %5 Zeit: %6 s)</translation>
    </message>
    <message>
        <location filename="../sarnik/MainWindowPlayback.cpp" line="198"/>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation>%1 - Bild %2 von %3 (Pos: %4 Zeit: %5 s)</translation>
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
        <translation>Download-Ordner:</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="42"/>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="52"/>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="52"/>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="54"/>
        <source>Render images with OpenGL:</source>
        <translation>Bilder mit OpenGL darstellen:</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="60"/>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="62"/>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="67"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../sarnik/SettingsDlg.cpp" line="68"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../sarnik/QSKApplication.cpp" line="102"/>
        <source>Enter raw file name</source>
        <translation>Name der RAW-Datei</translation>
    </message>
</context>
</TS>
