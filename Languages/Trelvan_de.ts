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
    <name>AdvancedCfgDlg</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>CFA Filter</source>
        <translation>CFA-Filter</translation>
    </message>
    <message>
        <source>TNK</source>
        <translation>TNK</translation>
    </message>
    <message>
        <source>DNR</source>
        <translation>DNR</translation>
    </message>
    <message>
        <source>Anti-alias</source>
        <translation>Anti-Aliasing</translation>
    </message>
    <message>
        <source>Sharpen Thr</source>
        <translation>Schärfe-Schw.</translation>
    </message>
</context>
<context>
    <name>AutoExpCfg</name>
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
        <source>Exposure Range</source>
        <translation>Belichtungsbereich</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Min Exp</source>
        <translation>Min. Bel.</translation>
    </message>
    <message>
        <source>Max Exp</source>
        <translation>Max. Bel.</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>CamIPAddress</name>
    <message>
        <source>Edit Camera IP Address</source>
        <translation>Kamera-IP-Adresse bearbeiten</translation>
    </message>
    <message>
        <source>Current IP Address:</source>
        <translation>Aktuelle IP-Adresse:</translation>
    </message>
    <message>
        <source>New IP Address:</source>
        <translation>Neue IP-Adresse:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Subnetzmaske:</translation>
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
    <name>CamInfoDlg</name>
    <message>
        <source>Camera Information</source>
        <translation>Kamerainformationen</translation>
    </message>
    <message>
        <source>Camera info</source>
        <translation>Kamerainfo</translation>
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
        <source>MAC Address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>DDR Size</source>
        <translation>DDR-Größe</translation>
    </message>
    <message>
        <source>SSD Size</source>
        <translation>SSD-Größe</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>images</source>
        <translation>Bilder</translation>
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
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Segment %1 
</source>
        <translation>Segment %1 
</translation>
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
    <name>Config3D</name>
    <message>
        <source>Interlaced
A/B</source>
        <translation>Zeilenweise
A/B</translation>
    </message>
    <message>
        <source>Interlaced
B/A</source>
        <translation>Zeilenweise
B/A</translation>
    </message>
    <message>
        <source>Anaglyph
A-B</source>
        <translation>Anaglyphe
A-B</translation>
    </message>
    <message>
        <source>Anaglyph
B-A</source>
        <translation>Anaglyphe
B-A</translation>
    </message>
    <message>
        <source>Superposed
A/B</source>
        <translation>Überlagert
A/B</translation>
    </message>
    <message>
        <source>Superposed
B/A</source>
        <translation>Überlagert
B/A</translation>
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
        <source>Side by Side
A-B</source>
        <translation>Nebeneinander
A-B</translation>
    </message>
    <message>
        <source>Side by Side
B-A</source>
        <translation>Nebeneinander
B-A</translation>
    </message>
    <message>
        <source>Show Stereo
Window</source>
        <translation>Stereofenster
anzeigen</translation>
    </message>
</context>
<context>
    <name>ConfigDlg</name>
    <message>
        <source>Network Adapter</source>
        <translation>Netzwerkadapter</translation>
    </message>
    <message>
        <source>Network Performance</source>
        <translation>Netzwerkleistung</translation>
    </message>
    <message>
        <source>Ethernet Datagram Size</source>
        <translation>Ethernet-Datagrammgröße</translation>
    </message>
    <message>
        <source>Exposure Format</source>
        <translation>Belichtungsformat</translation>
    </message>
    <message>
        <source>PCIe DMA buffer size</source>
        <translation>PCIe-DMA-Puffergröße</translation>
    </message>
    <message>
        <source>Allow multiple acquisitions in camera DDR</source>
        <translation>Mehrere Aufnahmen im Kamera-DDR zulassen</translation>
    </message>
    <message>
        <source>Acquisition Folder Name</source>
        <translation>Name des Aufnahmeordners</translation>
    </message>
    <message>
        <source>Save multi-camera images</source>
        <translation>Bilder mehrerer Kameras speichern</translation>
    </message>
    <message>
        <source>After the Acquisition</source>
        <translation>Nach der Aufnahme</translation>
    </message>
    <message>
        <source>Enable Trace</source>
        <translation>Protokoll aktivieren</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Show images with OpenGL</source>
        <translation>Bilder mit OpenGL anzeigen</translation>
    </message>
    <message>
        <source>Trigger Hot Key</source>
        <translation>Trigger-Taste</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>1500 (standard)</source>
        <translation>1500 (Standard)</translation>
    </message>
    <message>
        <source>2920</source>
        <translation>2920</translation>
    </message>
    <message>
        <source>4360</source>
        <translation>4360</translation>
    </message>
    <message>
        <source>5800</source>
        <translation>5800</translation>
    </message>
    <message>
        <source>7240</source>
        <translation>7240</translation>
    </message>
    <message>
        <source>8680</source>
        <translation>8680</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation>Allgemeine Optionen</translation>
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
        <source>Camera Filter:</source>
        <translation>Kamerafilter:</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Giga-Ethernet</source>
        <translation>Giga-Ethernet</translation>
    </message>
    <message>
        <source>PCIe / TB3</source>
        <translation>PCIe / TB3</translation>
    </message>
    <message>
        <source> Camera </source>
        <translation> Kamera </translation>
    </message>
    <message>
        <source> Download </source>
        <translation> Download </translation>
    </message>
    <message>
        <source>Delete camera layouts</source>
        <translation>Kamera-Layouts löschen</translation>
    </message>
    <message>
        <source> General </source>
        <translation> Allgemein </translation>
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
        <source>BROADCAST</source>
        <translation>ALLE ADAPTER</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>Mikrosekunden</translation>
    </message>
    <message>
        <source>Shutter Angle</source>
        <translation>Shutterwinkel</translation>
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
        <source>Automatic (date and time)</source>
        <translation>Automatisch (Datum und Uhrzeit)</translation>
    </message>
    <message>
        <source>Edit when save</source>
        <translation>Beim Speichern bearbeiten</translation>
    </message>
    <message>
        <source>In separate folders</source>
        <translation>In getrennten Ordnern</translation>
    </message>
    <message>
        <source>In the same folder</source>
        <translation>Im selben Ordner</translation>
    </message>
    <message>
        <source>Go to Playback Page</source>
        <translation>Zur Wiedergabeseite</translation>
    </message>
    <message>
        <source>Download, arm (DDR) or add new segment (SSD)</source>
        <translation>Download, scharf (DDR) / neues Segm. (SSD)</translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation>Wiedergabe starten</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Dark Gray</source>
        <translation>Dunkelgrau</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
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
    <name>DailyFldEdit</name>
    <message>
        <source>Edit Name:</source>
        <translation>Name bearbeiten:</translation>
    </message>
</context>
<context>
    <name>GammaCfg</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>%1 1</source>
        <translation>%1 1</translation>
    </message>
    <message>
        <source>%1 2</source>
        <translation>%1 2</translation>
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
    <name>ImageCfg</name>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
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
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Flip
Horz</source>
        <translation>Spiegeln
horiz.</translation>
    </message>
    <message>
        <source>Flip
Vert</source>
        <translation>Spiegeln
vert.</translation>
    </message>
    <message>
        <source>Crosshair</source>
        <translation>Fadenkreuz</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>270</source>
        <translation>270</translation>
    </message>
    <message>
        <source>Rot
%1</source>
        <translation>Drehen
%1</translation>
    </message>
</context>
<context>
    <name>LensControl</name>
    <message>
        <source>Lens Control</source>
        <translation>Objektivsteuerung</translation>
    </message>
    <message>
        <source>Focus [m]</source>
        <translation>Fokus [m]</translation>
    </message>
    <message>
        <source>Iris [F#]</source>
        <translation>Blende [F#]</translation>
    </message>
    <message>
        <source>Zoom [mm]</source>
        <translation>Zoom [mm]</translation>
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
    <name>LutCfg</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>User LUT</source>
        <translation>Benutzer-LUT</translation>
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
        <source>Reset
User LUT</source>
        <translation>Ben.-LUT
zurücksetzen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Exit full screen (F11)</source>
        <translation>Vollbild beenden (F11)</translation>
    </message>
    <message>
        <source>Full screen (F11)</source>
        <translation>Vollbild (F11)</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Sarnik</source>
        <translation>Sarnik</translation>
    </message>
    <message>
        <source>Manual...</source>
        <translation>Handbuch...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About Trelvan</source>
        <translation>Über Trelvan</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Touch screen application for Windows and MAC OSX&lt;br/&gt;Version &lt;b&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Touchscreen-Anwendung für Desktop-Systeme&lt;br/&gt;Version &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt;&lt;br/&gt;Copyright KXV. All rights reserved.&lt;/p&gt;</source>
        <translation>&lt;/b&gt;&lt;br/&gt;Copyright KXV. Alle Rechte vorbehalten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Recording Pre-Trigger</source>
        <translation>Aufnahme Pre-Trigger</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation>Aufnahme Post-Trigger</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>Abgekoppelt</translation>
    </message>
    <message>
        <source>Image %1 of %2 (Pos: %3 Time: %4 s)</source>
        <translation>Bild %1 von %2 (Pos: %3 Zeit: %4 s)</translation>
    </message>
    <message>
        <source>Image %1 of %2 (BROC: %3 - Pos: %4 - Time: %5 s)</source>
        <translation>Bild %1 von %2 (BROC: %3 - Pos: %4 - Zeit: %5 s)</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Herunterladen...</translation>
    </message>
    <message>
        <source>Saving to Disk (%1%)...</source>
        <translation>Speichern auf Festplatte (%1%)...</translation>
    </message>
    <message>
        <source>Recording BROC %1/%2...</source>
        <translation>Aufnahme BROC %1/%2...</translation>
    </message>
    <message>
        <source>Streaming to disk...</source>
        <translation>Streaming auf Festplatte...</translation>
    </message>
    <message>
        <source>Received Trigger</source>
        <translation>Trigger empfangen</translation>
    </message>
    <message>
        <source>Waiting for Trigger</source>
        <translation>Warten auf Trigger</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>Initializing camera(s)...
Please wait!</source>
        <translation>Kamera(s) werden initialisiert...
Bitte warten!</translation>
    </message>
    <message>
        <source>Configuring the camera for first use (%p%)</source>
        <translation>Kamera wird für die erste Verwendung konfiguriert (%p%)</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Bel.</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Sync-In</source>
        <translation>Sync-In</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>%1 (Max: 360)</source>
        <translation>%1 (Max: 360)</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>%1 (Max: %2 us)</source>
        <translation>%1 (Max: %2 µs)</translation>
    </message>
    <message>
        <source>%1 (Max: %2 fps)</source>
        <translation>%1 (Max: %2 fps)</translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation>Geschwindigkeit: %1 fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Puffer</translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation>Die Kamera hat die Einstellung nicht übernommen.</translation>
    </message>
    <message>
        <source>Downloading RAW image %v of %m (%p%)</source>
        <translation>RAW-Bild %v von %m wird heruntergeladen (%p%)</translation>
    </message>
    <message>
        <source>Downloading TIF image %v of %m (%p%)</source>
        <translation>TIF-Bild %v von %m wird heruntergeladen (%p%)</translation>
    </message>
    <message>
        <source>Downloading JPG image %v of %m (%p%)</source>
        <translation>JPG-Bild %v von %m wird heruntergeladen (%p%)</translation>
    </message>
    <message>
        <source>Downloading PNG image %v of %m (%p%)</source>
        <translation>PNG-Bild %v von %m wird heruntergeladen (%p%)</translation>
    </message>
    <message>
        <source>Downloading to SSD (%p%)</source>
        <translation>Download auf SSD (%p%)</translation>
    </message>
    <message>
        <source>Downloading to video image %v of %m (%p%)</source>
        <translation>Download in Video, Bild %v von %m (%p%)</translation>
    </message>
    <message>
        <source>Uploading from SSD (%p%)</source>
        <translation>Laden von SSD (%p%)</translation>
    </message>
    <message>
        <source>Downloading compressed image %v of %m (%p%)</source>
        <translation>Komprimiertes Bild %v von %m wird heruntergeladen (%p%)</translation>
    </message>
    <message>
        <source>Streaming data saved to folder: &apos;%1&apos;. Open saved file?</source>
        <translation>Streaming-Daten im Ordner &apos;%1&apos; gespeichert. Gespeicherte Datei öffnen?</translation>
    </message>
    <message>
        <source>Unable to continue streaming because the disk is full. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation>Streaming kann nicht fortgesetzt werden, da die Festplatte voll ist. Streaming-Daten im Ordner &apos;%1&apos; gespeichert.</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk because the disk is full (&apos;%1&apos;).</source>
        <translation>Streaming auf die Festplatte kann nicht gestartet werden, da die Festplatte voll ist (&apos;%1&apos;).</translation>
    </message>
    <message>
        <source>Unable to continue streaming because the file cannot be open (&apos;%1&apos;)</source>
        <translation>Streaming kann nicht fortgesetzt werden, da die Datei nicht geöffnet werden kann (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>Stream to disk override. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation>Überlauf beim Streaming auf Festplatte. Streaming-Daten im Ordner &apos;%1&apos; gespeichert.</translation>
    </message>
    <message>
        <source>No user manual is installed with this program.</source>
        <translation>Mit diesem Programm ist kein Benutzerhandbuch installiert.</translation>
    </message>
    <message>
        <source>The user manual could not be opened. It is the file &apos;%1&apos;.</source>
        <translation>Das Benutzerhandbuch konnte nicht geöffnet werden. Es ist die Datei &apos;%1&apos;.</translation>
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
    <name>PixDepthCfg</name>
    <message>
        <source>upper</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>720p
60Hz</source>
        <translation>720p
60Hz</translation>
    </message>
    <message>
        <source>1080p
60Hz</source>
        <translation>1080p
60Hz</translation>
    </message>
    <message>
        <source>1080p
25Hz</source>
        <translation>1080p
25Hz</translation>
    </message>
    <message>
        <source>1080p
24Hz</source>
        <translation>1080p
24Hz</translation>
    </message>
    <message>
        <source>1080p
30Hz</source>
        <translation>1080p
30Hz</translation>
    </message>
    <message>
        <source>1080p
50Hz</source>
        <translation>1080p
50Hz</translation>
    </message>
    <message>
        <source>720p
50Hz</source>
        <translation>720p
50Hz</translation>
    </message>
    <message>
        <source>720p
30Hz</source>
        <translation>720p
30Hz</translation>
    </message>
    <message>
        <source>720p
25Hz</source>
        <translation>720p
25Hz</translation>
    </message>
    <message>
        <source>720p
24Hz</source>
        <translation>720p
24Hz</translation>
    </message>
    <message>
        <source>%1 bit
%2</source>
        <translation>%1 bit
%2</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>PC
Output</source>
        <translation>PC-
Ausgang</translation>
    </message>
    <message>
        <source>HDMI
Output</source>
        <translation>HDMI-
Ausgang</translation>
    </message>
    <message>
        <source>HDSDI
Output</source>
        <translation>HDSDI-
Ausgang</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Overlay</translation>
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
    <name>QRoiControl</name>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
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
    <name>RecordLen</name>
    <message>
        <source>DDR</source>
        <translation>DDR</translation>
    </message>
    <message>
        <source>SSD
Off</source>
        <translation>SSD
aus</translation>
    </message>
    <message>
        <source>Stream
To Disk</source>
        <translation>Stream auf
Festplatte</translation>
    </message>
    <message>
        <source>SSD
Backup</source>
        <translation>SSD-
Backup</translation>
    </message>
    <message>
        <source>Set to
Maximum</source>
        <translation>Auf
Maximum</translation>
    </message>
    <message>
        <source>Set 100%
pre-trigger</source>
        <translation>100%
Pre-Trigger</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Volumes</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation>Max. Länge</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-Trigger</translation>
    </message>
    <message>
        <source>BROC Length</source>
        <translation>BROC-Länge</translation>
    </message>
    <message>
        <source>Streaming Length</source>
        <translation>Streaming-Länge</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Auto backup at next power cycle</source>
        <translation>Auto-Backup beim nächsten Einschalten</translation>
    </message>
    <message>
        <source>Restart from first undone segment</source>
        <translation>Ab erstem offenen Segment neu starten</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Segmente</translation>
    </message>
    <message>
        <source>Streaming: %1 fps at most</source>
        <translation>Streaming: höchstens %1 fps</translation>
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
    <name>SaveCfgOpt</name>
    <message>
        <source>Save
Layout</source>
        <translation>Layout
speichern</translation>
    </message>
</context>
<context>
    <name>SaveImgOpt</name>
    <message>
        <source>File format of the download</source>
        <translation>Dateiformat des Downloads</translation>
    </message>
    <message>
        <source>Format
%1</source>
        <translation>Format
%1</translation>
    </message>
    <message>
        <source>Save
%1</source>
        <translation>Speichern
%1</translation>
    </message>
    <message>
        <source>Save all
%1</source>
        <translation>Alle speichern
%1</translation>
    </message>
</context>
<context>
    <name>StreamProgress</name>
    <message>
        <source>Streaming time:</source>
        <translation>Streaming-Zeit:</translation>
    </message>
    <message>
        <source>2 s</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>Restzeit:</translation>
    </message>
    <message>
        <source>Disk status:</source>
        <translation>Festplattenstatus:</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Available computer memory:</source>
        <translation>Verfügbarer Computerspeicher:</translation>
    </message>
    <message>
        <source>99.9%</source>
        <translation>99.9%</translation>
    </message>
    <message>
        <source>Available ZQ-RT memory:</source>
        <translation>Verfügbarer ZQ-RT-Speicher:</translation>
    </message>
    <message>
        <source>Stop streaming</source>
        <translation>Streaming stoppen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>0 s</source>
        <translation>0 s</translation>
    </message>
    <message>
        <source>Saving Images...</source>
        <translation>Bilder werden gespeichert...</translation>
    </message>
</context>
<context>
    <name>SyncInCfg</name>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>Ext Edge-high</source>
        <translation>Ext. Flanke High</translation>
    </message>
    <message>
        <source>Ext Edge-low</source>
        <translation>Ext. Flanke Low</translation>
    </message>
    <message>
        <source>Ext Pulse-high</source>
        <translation>Ext. Puls High</translation>
    </message>
    <message>
        <source>Ext Pulse-low</source>
        <translation>Ext. Puls Low</translation>
    </message>
    <message>
        <source>A/B Internal</source>
        <translation>A/B intern</translation>
    </message>
    <message>
        <source>A Master / B Slave</source>
        <translation>A Master / B Slave</translation>
    </message>
    <message>
        <source>B Master / A Slave</source>
        <translation>B Master / A Slave</translation>
    </message>
    <message>
        <source>A/B Ext Edge-high</source>
        <translation>A/B ext. Flanke High</translation>
    </message>
    <message>
        <source>A/B Ext Edge-low</source>
        <translation>A/B ext. Flanke Low</translation>
    </message>
    <message>
        <source>Detect
Master Camera</source>
        <translation>Master-Kamera
erkennen</translation>
    </message>
    <message>
        <source>Invert Master Sync-Out</source>
        <translation>Master-Sync-Out invertieren</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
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
    <name>TriggerCfg</name>
    <message>
        <source>Rising-edge</source>
        <translation>Steigend</translation>
    </message>
    <message>
        <source>Falling-edge</source>
        <translation>Fallend</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Switch-C</source>
        <translation>Switch-C</translation>
    </message>
    <message>
        <source>Average
change</source>
        <translation>Mittl.
Änderung</translation>
    </message>
    <message>
        <source>Average
increase</source>
        <translation>Mittl.
Zunahme</translation>
    </message>
    <message>
        <source>Average
decrease</source>
        <translation>Mittl.
Abnahme</translation>
    </message>
    <message>
        <source>Motion
detection</source>
        <translation>Bewegungs-
erkennung</translation>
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
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>WhiteBalCfg</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Target Off</source>
        <translation>Ziel aus</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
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
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation>Sockel</translation>
    </message>
    <message>
        <source>Target On</source>
        <translation>Ziel ein</translation>
    </message>
</context>
</TS>
