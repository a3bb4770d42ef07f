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
    <name>InfoDlg</name>
    <message>
        <source>%1 s (%2 images)</source>
        <translation>%1 s (%2 Bilder)</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="vanished">Name</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation type="vanished">Kameramodell</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation type="vanished">Gesamtzeit</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation type="vanished">Pre-Trigger</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="vanished">Auflösung</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation type="vanished">Pixeltiefe</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation type="vanished">Bildrate</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation type="vanished">Belichtung</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation type="vanished">Dateityp</translation>
    </message>
    <message>
        <source>%1 (3D)</source>
        <translation>%1 (3D)</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation>%1 µs</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No raw or image file detected. Click Browse to select a different folder.</source>
        <translation>Keine RAW- oder Bilddatei gefunden. Klicken Sie auf &apos;Ordner...&apos;, um einen anderen Ordner zu wählen.</translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation>RAW-Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation>Die Konvertierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Unable to delete the RAW file.</source>
        <translation>Die RAW-Datei kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to create the images folder.</source>
        <translation>Der Bilderordner kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation>Die RAW-Sequenz kann nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation>Konvertierung abbrechen?</translation>
    </message>
    <message>
        <source>Delete the Raw file and remove it from the list?</source>
        <translation>RAW-Datei löschen und aus der Liste entfernen?</translation>
    </message>
    <message>
        <source>Delete the Image sequence and remove it from the list?</source>
        <translation>Bildsequenz löschen und aus der Liste entfernen?</translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation>Sarnik konvertiert Dateien. Warten Sie, bis die Konvertierung abgeschlossen ist, oder brechen Sie sie ab.</translation>
    </message>
    <message>
        <source>To delete a file, drag the icon of the file and drop it to this Recycle Bin.</source>
        <translation>Um eine Datei zu löschen, ziehen Sie ihr Symbol auf diesen Papierkorb.</translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation>Die RAW-Dateien wurden erfolgreich konvertiert.</translation>
    </message>
    <message>
        <source>Unable to open image sequence.</source>
        <translation>Bildsequenz kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Image sequence has been successfully converted.</source>
        <translation>Die Bildsequenz wurde erfolgreich konvertiert.</translation>
    </message>
    <message>
        <source>Unable to delete the image sequence.</source>
        <translation>Die Bildsequenz kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Image sequence has been successfully saved.</source>
        <translation>Die Bildsequenz wurde erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Sequence parameters have changed. Save changes to file?</source>
        <translation>Die Sequenzparameter wurden geändert. Änderungen in der Datei speichern?</translation>
    </message>
    <message>
        <source>Unable to duplicate SD-card. Not enough disk space.</source>
        <translation>Die SD-Karte kann nicht dupliziert werden. Nicht genügend Speicherplatz.</translation>
    </message>
    <message>
        <source>Unable to duplicate SD-Card. Read error</source>
        <translation>Die SD-Karte kann nicht dupliziert werden. Lesefehler</translation>
    </message>
    <message>
        <source>SD-card duplication has been aborted.</source>
        <translation>Das Duplizieren der SD-Karte wurde abgebrochen.</translation>
    </message>
    <message>
        <source>SD-card has been successfully duplicated.</source>
        <translation>Die SD-Karte wurde erfolgreich dupliziert.</translation>
    </message>
    <message>
        <source>No segments in SD-card. Connect a different SD-card.</source>
        <translation>Keine Segmente auf der SD-Karte. Schließen Sie eine andere SD-Karte an.</translation>
    </message>
    <message>
        <source>Opening SD-card. Please wait!</source>
        <translation>SD-Karte wird geöffnet. Bitte warten!</translation>
    </message>
    <message>
        <source>Restart Sarnik to change options.</source>
        <translation>Starten Sie Sarnik neu, um die Optionen zu ändern.</translation>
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
        <source>Sarnik</source>
        <translation>Sarnik</translation>
    </message>
    <message>
        <source>RAW Files</source>
        <translation type="vanished">RAW-Dateien</translation>
    </message>
    <message>
        <source>Images / Clips</source>
        <translation type="vanished">Bilder / Clips</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation type="vanished">SSD/SD-Karte</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="vanished">Durchsuchen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="vanished">Abbrechen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="vanished">Zurück</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation type="vanished">Nächste Seite</translation>
    </message>
    <message>
        <source>First frame</source>
        <translation type="vanished">Erstes Bild</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation type="vanished">Vorheriges Bild</translation>
    </message>
    <message>
        <source>Play backward</source>
        <translation type="vanished">Rückwärts abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="vanished">Stopp</translation>
    </message>
    <message>
        <source>Play forward</source>
        <translation type="vanished">Vorwärts abspielen</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation type="vanished">Nächstes Bild</translation>
    </message>
    <message>
        <source>Last frame</source>
        <translation type="vanished">Letztes Bild</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation type="vanished">Null</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation type="vanished">Nullposition setzen</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation type="vanished">Schleife</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="vanished">%1 fps</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation>Bilderordner öffnen</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation type="vanished">SSD</translation>
    </message>
    <message>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation>%1 Einträge (%2 bis %3 von %4)</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Info...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation>Geschwindigkeit: %1 fps</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation>%1 - Bild %2 von %3 (Pos: %4)</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation>%1 - Bild %2 von %3 (BROC:%4 Pos: %5 Zeit: %6 s)</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation>%1 - Bild %2 von %3 (Pos: %4 Zeit: %5 s)</translation>
    </message>
    <message>
        <source>%1 - Image %2 could not be read.</source>
        <translation>%1 - Bild %2 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Saving image %v of %m (%p%)</source>
        <translation>Bild %v von %m wird gespeichert (%p%)</translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation>Bild %v von %m wird konvertiert (%p%)</translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation>SD-Karte duplizieren</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>Binärdateien (*.bin)</translation>
    </message>
    <message>
        <source>Data Files (*.dat)</source>
        <translation>Datendateien (*.dat)</translation>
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
    <name>OverlayMacroList</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>Gesamtzeit</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-Trigger</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixeltiefe</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Value 1</source>
        <translation>Wert 1</translation>
    </message>
    <message>
        <source>Value 2</source>
        <translation>Wert 2</translation>
    </message>
    <message>
        <source>Value 3</source>
        <translation>Wert 3</translation>
    </message>
    <message>
        <source>Value 4</source>
        <translation>Wert 4</translation>
    </message>
</context>
<context>
    <name>ParametersDlg</name>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Select View:</source>
        <translation>Ansicht wählen:</translation>
    </message>
    <message>
        <source> Camera </source>
        <translation> Kamera </translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Exposure:</source>
        <translation>Belichtung:</translation>
    </message>
    <message>
        <source>Sensor gain:</source>
        <translation>Sensorverstärkung:</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Pre-trigger:</source>
        <translation>Pre-Trigger:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source> Image </source>
        <translation> Bild </translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation>Pixeltiefe:</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>Schärfe:</translation>
    </message>
    <message>
        <source>Sharpen Threshold:</source>
        <translation>Schärfe-Schwelle:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Gaussian:</source>
        <translation>Gauß:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source> Color </source>
        <translation> Farbe </translation>
    </message>
    <message>
        <source>WB Target Off</source>
        <translation>WA-Ziel aus</translation>
    </message>
    <message>
        <source>&lt;b&gt;Gain&lt;/b&gt;</source>
        <translation>&lt;b&gt;Verstärkung&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Pedestal&lt;/b&gt;</source>
        <translation>&lt;b&gt;Sockel&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Koppeln</translation>
    </message>
    <message>
        <source> Gamma </source>
        <translation> Gamma </translation>
    </message>
    <message>
        <source>Gamma 1:</source>
        <translation>Gamma 1:</translation>
    </message>
    <message>
        <source>Gamma 2:</source>
        <translation>Gamma 2:</translation>
    </message>
    <message>
        <source>Level 1:</source>
        <translation>Pegel 1:</translation>
    </message>
    <message>
        <source>Level 2:</source>
        <translation>Pegel 2:</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source> LUT </source>
        <translation> LUT </translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>LUT A</source>
        <translation>LUT A</translation>
    </message>
    <message>
        <source>LUT B</source>
        <translation>LUT B</translation>
    </message>
    <message>
        <source>LUT C</source>
        <translation>LUT C</translation>
    </message>
    <message>
        <source>LUT D</source>
        <translation>LUT D</translation>
    </message>
    <message>
        <source>LUT E</source>
        <translation>LUT E</translation>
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
        <source>Reset User LUT</source>
        <translation>Benutzer-LUT zurücksetzen</translation>
    </message>
    <message>
        <source> 3D View </source>
        <translation> 3D-Ansicht </translation>
    </message>
    <message>
        <source>Interlaced A/B</source>
        <translation>Zeilenweise A/B</translation>
    </message>
    <message>
        <source>Interlaced B/A</source>
        <translation>Zeilenweise B/A</translation>
    </message>
    <message>
        <source>Anaglyph A/B</source>
        <translation>Anaglyphe A/B</translation>
    </message>
    <message>
        <source>Anaglyph B/A</source>
        <translation>Anaglyphe B/A</translation>
    </message>
    <message>
        <source>Superposed A/B</source>
        <translation>Überlagert A/B</translation>
    </message>
    <message>
        <source>Superposed B/A</source>
        <translation>Überlagert B/A</translation>
    </message>
    <message>
        <source>A over B</source>
        <translation>A über B</translation>
    </message>
    <message>
        <source>B over A</source>
        <translation>B über A</translation>
    </message>
    <message>
        <source>Side by side A-B</source>
        <translation>Nebeneinander A-B</translation>
    </message>
    <message>
        <source>Side by side B-A</source>
        <translation>Nebeneinander B-A</translation>
    </message>
    <message>
        <source>WB Target On</source>
        <translation>WA-Ziel ein</translation>
    </message>
    <message>
        <source>View %1</source>
        <translation>Ansicht %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation>%1 µs</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>%1 bit (%2)</source>
        <translation>%1 Bit (%2)</translation>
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
    <name>RawBatchWnd</name>
    <message>
        <source>Raw Conversion Batch</source>
        <translation>RAW-Stapelkonvertierung</translation>
    </message>
    <message>
        <source>RAW acquisitions:</source>
        <translation>RAW-Aufnahmen:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Conversion Folder:</source>
        <translation>Konvertierungsordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation>Ausgabe-Fps:</translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation>Indizes zurücksetzen</translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation>Nach Konv. löschen</translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation>Zeitstempel einblenden</translation>
    </message>
    <message>
        <source>Convert clipped sequences</source>
        <translation>Gekürzt konvertieren</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation>RAW-Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation>Die Konvertierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation>Die RAW-Sequenz kann nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation>Konvertierung abbrechen?</translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation>Sarnik konvertiert Dateien. Warten Sie, bis die Konvertierung abgeschlossen ist, oder brechen Sie sie ab.</translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation>Die RAW-Dateien wurden erfolgreich konvertiert.</translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation>Bilderordner öffnen</translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation>Kein Codec</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Acquisitions to convert</source>
        <translation>Zu konvertierende Aufnahmen</translation>
    </message>
    <message>
        <source>Converting sequence %v of %m</source>
        <translation>Sequenz %v von %m wird konvertiert</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation>Bild %v von %m wird konvertiert (%p%)</translation>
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
    <name>RoiEditDlg</name>
    <message>
        <source>Region of Interest</source>
        <translation>Bildausschnitt (ROI)</translation>
    </message>
    <message>
        <source>Reset ROI</source>
        <translation>ROI zurücksetzen</translation>
    </message>
    <message>
        <source>Center ROI</source>
        <translation>ROI zentrieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SaveImgDlg</name>
    <message>
        <source>Save Images</source>
        <translation>Bilder speichern</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Präfix:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation>Pixeltiefe:</translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation>Ausgabe-Fps:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Region of Interest:</source>
        <translation>Bildausschnitt (ROI):</translation>
    </message>
    <message>
        <source>1920x1080</source>
        <translation>1920x1080</translation>
    </message>
    <message>
        <source>Edit ROI...</source>
        <translation>ROI bearbeiten...</translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation>Indizes zurücksetzen</translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation>Nach Konv. löschen</translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation>Zeitstempel einblenden</translation>
    </message>
    <message>
        <source>Scale to original size (3D)</source>
        <translation>Auf Originalgröße (3D)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save directory</source>
        <translation>Speicherordner</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation>Kein Codec</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>SdDuplicator</name>
    <message>
        <source>Saving block %v of %m (%p%)</source>
        <translation>Block %v von %m wird gespeichert (%p%)</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>Download-Ordner:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Render images with OpenGL:</source>
        <translation>Bilder mit OpenGL darstellen:</translation>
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
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TimeStampDlg</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Kameraname</translation>
    </message>
    <message>
        <source>Acquisition Name</source>
        <translation>Aufnahmename</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Frame Index</source>
        <translation>Bildindex</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Time from Trigger</source>
        <translation>Zeit ab Trigger</translation>
    </message>
    <message>
        <source>Time from Start</source>
        <translation>Zeit ab Start</translation>
    </message>
    <message>
        <source>IRIG/GPS/PTP Time</source>
        <translation>IRIG/GPS/PTP-Zeit</translation>
    </message>
    <message>
        <source>Leap seconds</source>
        <translation>Schaltsekunden</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Nullpunkt</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Precision [digits]</source>
        <translation>Genauigkeit [Stellen]</translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation>UTC-Versatz</translation>
    </message>
    <message>
        <source>Time Stamp Configuration</source>
        <translation>Zeitstempel-Konfiguration</translation>
    </message>
    <message>
        <source>Enable time stamp.</source>
        <translation>Zeitstempel aktivieren.</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>Gemeinsame Einstellungen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Top-Left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top-Center</source>
        <translation>Oben Mitte</translation>
    </message>
    <message>
        <source>Top-Right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Bottom-Left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom-Center</source>
        <translation>Unten Mitte</translation>
    </message>
    <message>
        <source>Bottom-Right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Center-Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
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
    <name>TouchPad</name>
    <message>
        <source>Touch Pad</source>
        <translation>Ziffernblock</translation>
    </message>
    <message>
        <source>&lt;-</source>
        <translation>&lt;-</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Enter raw file name</source>
        <translation>Name der RAW-Datei</translation>
    </message>
</context>
<context>
    <name>sarnik::QOptWidget</name>
    <message>
        <source>Main</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>RAW Files</source>
        <translation>RAW-Dateien</translation>
    </message>
    <message>
        <source>Images / Clips</source>
        <translation>Bilder / Clips</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation>SSD/SD-Karte</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Removable SSD</source>
        <translation>Wechsel-SSD</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>SD-Karte</translation>
    </message>
</context>
<context>
    <name>sarnik::QSysBtnToolbar</name>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>Go to left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Batch Conversion</source>
        <translation>Stapelkonvertierung</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>Zoomauswahl</translation>
    </message>
    <message>
        <source>Processing menu</source>
        <translation>Bearbeitungsmenü</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation>SD-Karte duplizieren</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>Nullposition setzen</translation>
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
    <name>sarnik::QTopBar</name>
    <message>
        <source>Browse...</source>
        <translation>Ordner...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
