<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AcquisitionWnd</name>
    <message>
        <source>Free DDR Space</source>
        <translation>Freier DDR-Speicher</translation>
    </message>
    <message>
        <source>Free SD-Card space</source>
        <translation>Freier Platz auf SD-Karte</translation>
    </message>
    <message>
        <source>Free SSD space</source>
        <translation>Freier Platz auf SSD</translation>
    </message>
    <message>
        <source>segments</source>
        <translation>Segmente</translation>
    </message>
    <message>
        <source>Free Local Disk space:</source>
        <translation>Freier Platz auf lokaler Festplatte:</translation>
    </message>
</context>
<context>
    <name>CamLabel</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>Ungültige IP-Adresse!!!</translation>
    </message>
</context>
<context>
    <name>DeviceDlg</name>
    <message>
        <source>Video Capture</source>
        <translation>Videoerfassung</translation>
    </message>
    <message>
        <source>Camera List:</source>
        <translation>Kameraliste:</translation>
    </message>
    <message>
        <source>Connect to video capture channel:</source>
        <translation>Mit Videoerfassungskanal verbinden:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>HistogramDsp</name>
    <message>
        <source>LUMA</source>
        <translation>LUMA</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>YUV</source>
        <translation>YUV</translation>
    </message>
    <message>
        <source>SCOPE</source>
        <translation>SCOPE</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>Abgekoppelt</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Scharfgeschaltet</translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation>Aufnahme Post-Trigger</translation>
    </message>
    <message>
        <source>Saving to SSD</source>
        <translation>Speichern auf SSD</translation>
    </message>
    <message>
        <source>Images in memory</source>
        <translation>Bilder im Speicher</translation>
    </message>
    <message>
        <source>Playback images</source>
        <translation>Bildwiedergabe</translation>
    </message>
    <message>
        <source>Saving to SD-card segment</source>
        <translation>Speichern in SD-Karten-Segment</translation>
    </message>
    <message>
        <source>Saving raw to computer</source>
        <translation>Speichern von RAW auf Computer</translation>
    </message>
    <message>
        <source>Saving images to computer</source>
        <translation>Speichern von Bildern auf Computer</translation>
    </message>
    <message>
        <source>Loading from SD-card segment</source>
        <translation>Laden aus SD-Karten-Segment</translation>
    </message>
    <message>
        <source>Error saving to SD-Card</source>
        <translation>Fehler beim Speichern auf SD-Karte</translation>
    </message>
    <message>
        <source>Error loading from SD-Card</source>
        <translation>Fehler beim Laden von SD-Karte</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>Dovrel</source>
        <translation>Dovrel</translation>
    </message>
    <message>
        <source>SD-Card will be formatted and all images erased. Continue?</source>
        <translation>Die SD-Karte wird formatiert und alle Bilder werden gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>A Lynhub has been detected. Please select one of the options below.
- Click &apos;Yes&apos; to use it as timing master.
- Click &apos;No&apos; to use it as passive hub.</source>
        <translation>Ein Lynhub wurde erkannt. Bitte wählen Sie eine der folgenden Optionen.
- Klicken Sie auf &apos;Yes&apos;, um ihn als Timing-Master zu verwenden.
- Klicken Sie auf &apos;No&apos;, um ihn als passiven Hub zu verwenden.</translation>
    </message>
    <message>
        <source>Initializing cameras
Please wait!</source>
        <translation>Kameras werden initialisiert
Bitte warten!</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>%1fps %2º Time: %3s (%4s)</source>
        <translation>%1fps %2º Zeit: %3s (%4s)</translation>
    </message>
    <message>
        <source>In: %1s</source>
        <translation>In: %1s</translation>
    </message>
    <message>
        <source>Out: %1s</source>
        <translation>Out: %1s</translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation>Die Kamera hat die Einstellung nicht übernommen.</translation>
    </message>
    <message>
        <source>Configuring... Please wait!</source>
        <translation>Konfiguration... Bitte warten!</translation>
    </message>
    <message>
        <source>Restart Dovrel to change language.</source>
        <translation>Starten Sie Dovrel neu, um die Sprache zu ändern.</translation>
    </message>
    <message>
        <source>Cur Frm %1 (%2s) Spd:%3</source>
        <translation>Akt. Bild %1 (%2s) Geschw.:%3</translation>
    </message>
    <message>
        <source>Abort saving the images?</source>
        <translation>Speichern der Bilder abbrechen?</translation>
    </message>
    <message>
        <source>Saving to the computer aborted</source>
        <translation>Speichern auf dem Computer abgebrochen</translation>
    </message>
    <message>
        <source>Error saving to the computer</source>
        <translation>Fehler beim Speichern auf dem Computer</translation>
    </message>
    <message>
        <source>Error saving to the computer: %1 of %2 saved</source>
        <translation>Fehler beim Speichern auf dem Computer: %1 von %2 gespeichert</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Unable to open camera.</source>
        <translation>Die Kamera kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>No images available for download.</source>
        <translation>Keine Bilder zum Herunterladen vorhanden.</translation>
    </message>
    <message>
        <source>Invalid minimum and maximum values for donwload.</source>
        <translation>Ungültige Minimal- und Maximalwerte für den Download.</translation>
    </message>
    <message>
        <source>The download has been aborted.</source>
        <translation>Der Download wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Unable to download the images.</source>
        <translation>Die Bilder können nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>Master/Slave time out. The cameras are not properly connected. Please make sure that the &apos;Master&apos; camera Sync Out is connected to the &apos;Slave&apos; camera Sync In.</source>
        <translation>Master/Slave-Zeitüberschreitung. Die Kameras sind nicht richtig verbunden. Stellen Sie sicher, dass der Sync-Out der &apos;Master&apos;-Kamera mit dem Sync-In der &apos;Slave&apos;-Kamera verbunden ist.</translation>
    </message>
    <message>
        <source>Unable to update the camera IP Address.</source>
        <translation>Die IP-Adresse der Kamera kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Abort the download?</source>
        <translation>Download abbrechen?</translation>
    </message>
    <message>
        <source>All images in memory are about to be deleted. Continue?</source>
        <translation>Alle Bilder im Speicher werden gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>All images in the SSD are about to be deleted. Continue?</source>
        <translation>Alle Bilder auf der SSD werden gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>The default download folder is unavailable. Please open the Options window and select a valid folder to download the images.</source>
        <translation>Der Standard-Download-Ordner ist nicht verfügbar. Öffnen Sie bitte das Fenster Optionen und wählen Sie einen gültigen Ordner für den Download der Bilder.</translation>
    </message>
    <message>
        <source>The control of the camera has been taken by another computer. Click the Pause/Restart button to get the control back.</source>
        <translation>Ein anderer Computer hat die Steuerung der Kamera übernommen. Klicken Sie auf die Schaltfläche Pause/Neustart, um die Steuerung zurückzuerhalten.</translation>
    </message>
    <message>
        <source>Before opening the camera, the IP address should be changed.</source>
        <translation>Vor dem Öffnen der Kamera sollte die IP-Adresse geändert werden.</translation>
    </message>
    <message>
        <source>The camera is armed. Stop the camera before exit?</source>
        <translation>Die Kamera ist scharfgeschaltet. Kamera vor dem Beenden stoppen?</translation>
    </message>
    <message>
        <source>The cameras are armed. Stop the cameras before exit?</source>
        <translation>Die Kameras sind scharfgeschaltet. Kameras vor dem Beenden stoppen?</translation>
    </message>
    <message>
        <source>Restart Trelvan to change language.</source>
        <translation>Starten Sie Trelvan neu, um die Sprache zu ändern.</translation>
    </message>
    <message>
        <source>No layout files for the connected cameras.</source>
        <translation>Keine Layout-Dateien für die angeschlossenen Kameras.</translation>
    </message>
    <message>
        <source>No cameras available. The layout files cannot be loaded.</source>
        <translation>Keine Kameras verfügbar. Die Layout-Dateien können nicht geladen werden.</translation>
    </message>
    <message>
        <source>The camera(s) layout has been successfully saved.</source>
        <translation>Das Kamera-Layout wurde erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Unable to save the camera(s) layout.</source>
        <translation>Das Kamera-Layout kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Video output is set to &apos;HDMI/SDI-only&apos;. Playback and live images will be displayed only on video output.</source>
        <translation>Der Videoausgang ist auf &apos;HDMI/SDI-only&apos; eingestellt. Wiedergabe- und Livebilder werden nur am Videoausgang angezeigt.</translation>
    </message>
    <message>
        <source>All the camera layouts will be deleted. Continue?</source>
        <translation>Alle Kamera-Layouts werden gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>Camera memory is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review the recorded images and/or save them.</source>
        <translation>Der Kameraspeicher ist voll. Klicken Sie auf &apos;Yes&apos;, um ihn zu formatieren und neu zu starten. Klicken Sie auf &apos;No&apos;, um die aufgenommenen Bilder anzusehen und/oder zu speichern.</translation>
    </message>
    <message>
        <source>Camera SSD/SD-Card is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review recorded images and/or save them.</source>
        <translation>SSD/SD-Karte der Kamera ist voll. Klicken Sie auf &apos;Yes&apos;, um sie zu formatieren und neu zu starten. Klicken Sie auf &apos;No&apos;, um die aufgenommenen Bilder anzusehen und/oder zu speichern.</translation>
    </message>
    <message>
        <source>The acquired sequence is going to be overwritten. Press &apos;Yes&apos; to start recording. Press &apos;No&apos; to return to previous view and save images.</source>
        <translation>Die aufgenommene Sequenz wird überschrieben. Klicken Sie auf &apos;Yes&apos;, um die Aufnahme zu starten. Klicken Sie auf &apos;No&apos;, um zur vorherigen Ansicht zurückzukehren und die Bilder zu speichern.</translation>
    </message>
    <message>
        <source>The images stored in the SSD will be erased. Continue?</source>
        <translation>Die auf der SSD gespeicherten Bilder werden gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>The acquisition cannot be erased from the SSD</source>
        <translation>Die Aufnahme kann nicht von der SSD gelöscht werden</translation>
    </message>
    <message>
        <source>Do you wish to load current segment images from SSD to DDR?</source>
        <translation>Möchten Sie die Bilder des aktuellen Segments von der SSD in den DDR laden?</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk.</source>
        <translation>Streaming auf Festplatte kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Automatic backup mode is on. The camera will be armed at next power cycle. Exit Trelvan power cycle the camera.</source>
        <translation>Der automatische Backup-Modus ist aktiv. Die Kamera wird beim nächsten Einschalten scharfgeschaltet. Beenden Sie Trelvan und schalten Sie die Kamera aus und wieder ein.</translation>
    </message>
    <message>
        <source>Delete latest segment?</source>
        <translation>Letztes Segment löschen?</translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation>Bitte wählen Sie eine der folgenden Optionen.
- Klicken Sie auf &apos;Yes&apos;, um das aktuelle Bild als Bild 0 (Trigger-Bild) festzulegen und den Pre-Trigger zu ändern.
- Klicken Sie auf &apos;No&apos;, um das aktuelle Bild als Bild %1 (erstes Bild) festzulegen.
- Klicken Sie auf &apos;Cancel&apos;, um ohne Änderungen zu beenden.</translation>
    </message>
    <message>
        <source>Restart Trelvan to change display option.</source>
        <translation>Starten Sie Trelvan neu, um die Anzeigeoption zu ändern.</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Restart streaming?</source>
        <translation>Überlauf bei der Speicherübertragung. Streaming neu starten?</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Increase number of frames?</source>
        <translation>Überlauf bei der Speicherübertragung. Anzahl der Bilder erhöhen?</translation>
    </message>
    <message>
        <source>Raw file successfully donwloaded. Open downloaded file?</source>
        <translation>RAW-Datei erfolgreich heruntergeladen. Heruntergeladene Datei öffnen?</translation>
    </message>
    <message>
        <source>Trelvan</source>
        <translation>Trelvan</translation>
    </message>
</context>
<context>
    <name>OptionsDlg</name>
    <message>
        <source>Disable</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>Allgemeine Optionen</translation>
    </message>
    <message>
        <source>Download folder:</source>
        <translation>Download-Ordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Detect Lynhub:</source>
        <translation>Lynhub erkennen:</translation>
    </message>
    <message>
        <source>Show camera temperature:</source>
        <translation>Kameratemperatur anzeigen:</translation>
    </message>
    <message>
        <source>Video Server Controller Port:</source>
        <translation>Videoserver-Controller-Port:</translation>
    </message>
    <message>
        <source>CyanView GWY Controller Port:</source>
        <translation>GWY-Controller-Port:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Download-Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>QAcqToolbar</name>
    <message>
        <source>Delete latest segment</source>
        <translation>Letztes Segment löschen</translation>
    </message>
    <message>
        <source>Click to erase the full memory</source>
        <translation>Klicken, um den gesamten Speicher zu löschen</translation>
    </message>
    <message>
        <source>Show segments info</source>
        <translation>Segmentinfo anzeigen</translation>
    </message>
</context>
<context>
    <name>QBtnToolbar</name>
    <message>
        <source>Enumerate Cameras</source>
        <translation>Kameras suchen</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>Allgemeine Optionen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>Trigger!</translation>
    </message>
    <message>
        <source>Video Capture Configuration</source>
        <translation>Konfiguration der Videoerfassung</translation>
    </message>
    <message>
        <source>Toggle Video Capture</source>
        <translation>Videoerfassung ein/aus</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SD-Karte</translation>
    </message>
</context>
<context>
    <name>QCfgBotBtnToolbar</name>
    <message>
        <source>CAM
A</source>
        <translation>CAM
A</translation>
    </message>
    <message>
        <source>CAM
B</source>
        <translation>CAM
B</translation>
    </message>
    <message>
        <source>CAM
AB</source>
        <translation>CAM
AB</translation>
    </message>
    <message>
        <source>Lens
Control</source>
        <translation>Objektiv-
steuerung</translation>
    </message>
    <message>
        <source>Pixel
Depth</source>
        <translation>Pixel-
tiefe</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Color
Balance</source>
        <translation>Farb-
abgleich</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Pixel Depth
Video Output</source>
        <translation>Pixeltiefe
Videoausgang</translation>
    </message>
</context>
<context>
    <name>QCfgColorWidget</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Koppeln</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Set White Balance</source>
        <translation>Abgleich setzen</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation>Sockel</translation>
    </message>
</context>
<context>
    <name>QCfgLensWidget</name>
    <message>
        <source>Lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Blende</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Prime</source>
        <translation>Festbrennweite</translation>
    </message>
</context>
<context>
    <name>QCfgLutWidget</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Gamma 1.4</source>
        <translation>Gamma 1.4</translation>
    </message>
    <message>
        <source>Gamma 1.8</source>
        <translation>Gamma 1.8</translation>
    </message>
    <message>
        <source>Gamma 2.0</source>
        <translation>Gamma 2.0</translation>
    </message>
    <message>
        <source>REC 709</source>
        <translation>REC 709</translation>
    </message>
    <message>
        <source>BT 2020</source>
        <translation>BT 2020</translation>
    </message>
    <message>
        <source>User LUT</source>
        <translation>Benutzer-LUT</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Reset User LUT</source>
        <translation>LUT zurücks.</translation>
    </message>
</context>
<context>
    <name>QCfgMTAEWidget</name>
    <message>
        <source>Average Intensity change</source>
        <translation>Änderung der mittl. Helligkeit</translation>
    </message>
    <message>
        <source>Average Intensity increase</source>
        <translation>Zunahme der mittl. Helligkeit</translation>
    </message>
    <message>
        <source>Average Intensity decrease</source>
        <translation>Abnahme der mittl. Helligkeit</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>SET</source>
        <translation>SETZEN</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>MT/AE</source>
        <translation>MT/AE</translation>
    </message>
    <message>
        <source>ROI Position</source>
        <translation>ROI-Position</translation>
    </message>
    <message>
        <source>ROI Size</source>
        <translation>ROI-Größe</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Zielwert</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Dunkler</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Heller</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Regelung</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Weniger</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Auto-Exposure</source>
        <translation>Belichtungsautomatik</translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation>Bewegungstrigger</translation>
    </message>
</context>
<context>
    <name>QCfgOptWidget</name>
    <message>
        <source>60 Hz</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>50 Hz</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>30 Hz</source>
        <translation>30 Hz</translation>
    </message>
    <message>
        <source>25 hz</source>
        <translation>25 Hz</translation>
    </message>
    <message>
        <source>24 Hz</source>
        <translation>24 Hz</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>SDI playback
and Rearm</source>
        <translation>SDI-Ausgabe
+ neu scharf</translation>
    </message>
    <message>
        <source>Save to Disk</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>SDI Configuration</source>
        <translation>SDI-Konfiguration</translation>
    </message>
    <message>
        <source>SDI Overlay</source>
        <translation>SDI-Overlay</translation>
    </message>
    <message>
        <source>SDI only</source>
        <translation>Nur SDI</translation>
    </message>
    <message>
        <source>After acquisition</source>
        <translation>Nach der Aufnahme</translation>
    </message>
    <message>
        <source>Image Flip</source>
        <translation>Bild spiegeln</translation>
    </message>
    <message>
        <source>Center Line</source>
        <translation>Mittellinie</translation>
    </message>
    <message>
        <source>TNK</source>
        <translation>TNK</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Deflicker</source>
        <translation>Entflimmern</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
</context>
<context>
    <name>QCfgPnt2Widget</name>
    <message>
        <source>Sharpen</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
</context>
<context>
    <name>QCfgPntWidget</name>
    <message>
        <source>Paint</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Gamma 1</source>
        <translation>Gamma 1</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Gamma 2</source>
        <translation>Gamma 2</translation>
    </message>
</context>
<context>
    <name>QCfgRecWidget</name>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-Trigger</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
</context>
<context>
    <name>QCfgSInWidget</name>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>Edge High</source>
        <translation>Flanke High</translation>
    </message>
    <message>
        <source>Edge Low</source>
        <translation>Flanke Low</translation>
    </message>
    <message>
        <source>Pulse High</source>
        <translation>Puls High</translation>
    </message>
    <message>
        <source>Pulse Low</source>
        <translation>Puls Low</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>Sync-In</translation>
    </message>
    <message>
        <source>Region of Interest</source>
        <translation>Bildausschnitt (ROI)</translation>
    </message>
    <message>
        <source>Lynhub</source>
        <translation>Lynhub</translation>
    </message>
    <message>
        <source>Detected Lynhub s/n: %1</source>
        <translation>Erkannter Lynhub S/N: %1</translation>
    </message>
    <message>
        <source>Lynhub Synchronized</source>
        <translation>Lynhub synchronisiert</translation>
    </message>
    <message>
        <source>Master/Slave Synchronized</source>
        <translation>Master/Slave synchronisiert</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>unten</translation>
    </message>
</context>
<context>
    <name>QCfgTopBtnToolbar</name>
    <message>
        <source>Camera
Control</source>
        <translation>Kamera-
steuerung</translation>
    </message>
    <message>
        <source>Decimated</source>
        <translation>Dezimiert</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Toggle low light mode</source>
        <translation>Low-Light-Modus ein/aus</translation>
    </message>
    <message>
        <source>Decrease exposure by half of F-Stop</source>
        <translation>Belichtung um eine halbe Blendenstufe verringern</translation>
    </message>
    <message>
        <source>Increase exposure by half of F-Stop</source>
        <translation>Belichtung um eine halbe Blendenstufe erhöhen</translation>
    </message>
    <message>
        <source>Toggle auto-exposure mode</source>
        <translation>Belichtungsautomatik ein/aus</translation>
    </message>
</context>
<context>
    <name>QConfigSelToolbar</name>
    <message>
        <source>Record parameters</source>
        <translation>Aufnahmeparameter</translation>
    </message>
    <message>
        <source>Paint 1</source>
        <translation>Paint 1</translation>
    </message>
    <message>
        <source>Paint 2</source>
        <translation>Paint 2</translation>
    </message>
    <message>
        <source>White Balance/Gain/Pedestal</source>
        <translation>Weißabgleich/Verstärkung/Sockel</translation>
    </message>
    <message>
        <source>Look Up Table</source>
        <translation>Lookup-Tabelle</translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation>Bewegungstrigger</translation>
    </message>
    <message>
        <source>Auto Exposure</source>
        <translation>Belichtungsautomatik</translation>
    </message>
    <message>
        <source>ROI/Synchronization</source>
        <translation>ROI/Synchronisation</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Lens control</source>
        <translation>Objektivsteuerung</translation>
    </message>
</context>
<context>
    <name>QInfoDlg</name>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>Kamerainformationen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Firmware Versions</source>
        <translation>Firmware-Versionen</translation>
    </message>
    <message>
        <source>DDR Size</source>
        <translation>DDR-Größe</translation>
    </message>
    <message>
        <source>SSD/SD-Card Size</source>
        <translation>Größe SSD/SD-Karte</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>QPlaybackBar</name>
    <message>
        <source>First frame</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Rücklauf</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>Schneller Vorlauf</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Latest frame</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <source>Direct/Loop</source>
        <translation>Einmalig/Schleife</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
</context>
<context>
    <name>QSaveBtnToolbar</name>
    <message>
        <source>Download raw images</source>
        <translation>RAW-Bilder herunterladen</translation>
    </message>
    <message>
        <source>Download compressed images</source>
        <translation>Komprimierte Bilder herunterladen</translation>
    </message>
    <message>
        <source>Save images to SDI</source>
        <translation>Bilder auf SDI ausgeben</translation>
    </message>
    <message>
        <source>Save images to SSD/SD-card</source>
        <translation>Bilder auf SSD/SD-Karte speichern</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort saving</source>
        <translation>Speichern abbrechen</translation>
    </message>
</context>
<context>
    <name>QSelToolbar</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
</context>
<context>
    <name>QStatusProgBar</name>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QSysBtnToolbar</name>
    <message>
        <source>Go to left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>Systemmenü</translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Enumerate cameras</source>
        <translation>Kameras suchen</translation>
    </message>
    <message>
        <source>Load camera(s) layout</source>
        <translation>Kamera-Layout laden</translation>
    </message>
    <message>
        <source>Save current camera(s) layout</source>
        <translation>Aktuelles Kamera-Layout speichern</translation>
    </message>
    <message>
        <source>Download images</source>
        <translation>Bilder herunterladen</translation>
    </message>
    <message>
        <source>Edit daily folder</source>
        <translation>Tagesordner bearbeiten</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>Zoomauswahl</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>Trigger!</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>Nullposition setzen</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>First image</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Rücklauf</translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation>Wiedergabe stoppen</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Last image</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation>Wiedergabe einmalig/Schleife</translation>
    </message>
</context>
<context>
    <name>QZoomControl</name>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
</context>
<context>
    <name>RadialWidget</name>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Puffer</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-Trigger</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
</context>
<context>
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation>(%1x%2)
%3 s (%4 s Pre-Trigger)
%5 fps - %6º (%7 µs)</translation>
    </message>
</context>
<context>
    <name>SDCardDlg</name>
    <message>
        <source>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;Tot: %1 MB - Available: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;Ges.: %1 MB - Verfügbar: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation>SSD/SD-Karte</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SD-Karte</translation>
    </message>
    <message>
        <source>Load segment</source>
        <translation>Segment laden</translation>
    </message>
    <message>
        <source>Erase thumbnails</source>
        <translation>Miniaturen löschen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Segment %1 - %2</source>
        <translation>Segment %1 - %2</translation>
    </message>
</context>
<context>
    <name>TimeStampSettings</name>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Gray 50%</source>
        <translation>Grau 50%</translation>
    </message>
    <message>
        <source>Gray 25%</source>
        <translation>Grau 25%</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Dunkelgelb</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Dark Cyan</source>
        <translation>Dunkelcyan</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Dark Magenta</source>
        <translation>Dunkelmagenta</translation>
    </message>
    <message>
        <source>Dark Orange</source>
        <translation>Dunkelorange</translation>
    </message>
</context>
<context>
    <name>VideoCaptureDlg</name>
    <message>
        <source>Video Capture</source>
        <translation>Videoerfassung</translation>
    </message>
</context>
<context>
    <name>dovrel::CamLabel</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>Ungültige IP-Adresse!!!</translation>
    </message>
</context>
</TS>
