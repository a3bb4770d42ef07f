<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AcquisitionWnd</name>
    <message>
        <source>Free DDR Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free SD-Card space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free SSD space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>segments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Local Disk space:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdvancedCfgDlg</name>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>CFA Filter</source>
        <translation>Filtro CFA</translation>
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
        <translation>Anti-alias</translation>
    </message>
    <message>
        <source>Sharpen Thr</source>
        <translation>Soglia nitid.</translation>
    </message>
</context>
<context>
    <name>AutoExpCfg</name>
    <message>
        <source>Target</source>
        <translation>Obiettivo</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Più scuro</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Più chiaro</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Retroazione</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Più</translation>
    </message>
    <message>
        <source>Exposure Range</source>
        <translation>Intervallo di esposizione</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Min Exp</source>
        <translation>Esp. min</translation>
    </message>
    <message>
        <source>Max Exp</source>
        <translation>Esp. max</translation>
    </message>
</context>
<context>
    <name>CamIPAddress</name>
    <message>
        <source>Edit Camera IP Address</source>
        <translation>Modifica indirizzo IP della telecamera</translation>
    </message>
    <message>
        <source>Current IP Address:</source>
        <translation>Indirizzo IP attuale:</translation>
    </message>
    <message>
        <source>New IP Address:</source>
        <translation>Nuovo indirizzo IP:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Maschera di sottorete:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CamInfoDlg</name>
    <message>
        <source>Camera Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDR Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamLabel</name>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Config3D</name>
    <message>
        <source>Interlaced
A/B</source>
        <translation>Interlacciato
A/B</translation>
    </message>
    <message>
        <source>Interlaced
B/A</source>
        <translation>Interlacciato
B/A</translation>
    </message>
    <message>
        <source>Anaglyph
A-B</source>
        <translation>Anaglifo
A-B</translation>
    </message>
    <message>
        <source>Anaglyph
B-A</source>
        <translation>Anaglifo
B-A</translation>
    </message>
    <message>
        <source>Superposed
A/B</source>
        <translation>Sovrapposto
A/B</translation>
    </message>
    <message>
        <source>Superposed
B/A</source>
        <translation>Sovrapposto
B/A</translation>
    </message>
    <message>
        <source>A over B</source>
        <translation>A sopra B</translation>
    </message>
    <message>
        <source>B over A</source>
        <translation>B sopra A</translation>
    </message>
    <message>
        <source>Side by Side
A-B</source>
        <translation>Affiancato
A-B</translation>
    </message>
    <message>
        <source>Side by Side
B-A</source>
        <translation>Affiancato
B-A</translation>
    </message>
    <message>
        <source>Show Stereo
Window</source>
        <translation>Mostra finestra
stereo</translation>
    </message>
</context>
<context>
    <name>ConfigDlg</name>
    <message>
        <source>Network Adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet Datagram Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCIe DMA buffer size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow multiple acquisitions in camera DDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisition Folder Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save multi-camera images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After the Acquisition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show images with OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger Hot Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1500 (standard)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2920</source>
        <translation type="unfinished">2920</translation>
    </message>
    <message>
        <source>4360</source>
        <translation type="unfinished">4360</translation>
    </message>
    <message>
        <source>5800</source>
        <translation type="unfinished">5800</translation>
    </message>
    <message>
        <source>7240</source>
        <translation type="unfinished">7240</translation>
    </message>
    <message>
        <source>8680</source>
        <translation type="unfinished">8680</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Giga-Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCIe / TB3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Camera </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Download </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete camera layouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> General </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annulla</translation>
    </message>
    <message>
        <source>BROADCAST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic (date and time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit when save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In separate folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the same folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Playback Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download, arm (DDR) or add new segment (SSD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished">Nessuna</translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DailyFldEdit</name>
    <message>
        <source>Edit Name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GammaCfg</name>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YUV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCOPE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageCfg</name>
    <message>
        <source>Gain</source>
        <translation>Guadagno</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Nitidezza</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrasto</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Flip
Horz</source>
        <translation>Rifletti
orizz.</translation>
    </message>
    <message>
        <source>Flip
Vert</source>
        <translation>Rifletti
vert.</translation>
    </message>
    <message>
        <source>Crosshair</source>
        <translation>Mirino</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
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
        <translation>Ruota
%1</translation>
    </message>
</context>
<context>
    <name>LensControl</name>
    <message>
        <source>Lens Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iris [F#]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom [mm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prime</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LutCfg</name>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
    </message>
    <message>
        <source>User LUT</source>
        <translation>LUT utente</translation>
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
        <translation>Ripristina
LUT utente</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Exit full screen (F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full screen (F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Trelvan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Touch screen application for Windows and MAC OSX&lt;br/&gt;Version &lt;b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;/b&gt;&lt;br/&gt;Copyright KXV. All rights reserved.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image %1 of %2 (Pos: %3 Time: %4 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image %1 of %2 (BROC: %3 - Pos: %4 - Time: %5 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving to Disk (%1%)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording BROC %1/%2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streaming to disk...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upper</source>
        <translation type="unfinished">superiore</translation>
    </message>
    <message>
        <source>middle</source>
        <translation type="unfinished">centrale</translation>
    </message>
    <message>
        <source>lower</source>
        <translation type="unfinished">inferiore</translation>
    </message>
    <message>
        <source>Initializing camera(s)...
Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring the camera for first use (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync-In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Max: 360)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Max: %2 us)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Max: %2 fps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading RAW image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading TIF image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading JPG image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading PNG image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading to SSD (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading to video image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading from SSD (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading compressed image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streaming data saved to folder: &apos;%1&apos;. Open saved file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to continue streaming because the disk is full. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to continue streaming because the file cannot be open (&apos;%1&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream to disk override. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Unable to open camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No images available for download.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid minimum and maximum values for donwload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download has been aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to download the images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master/Slave time out. The cameras are not properly connected. Please make sure that the &apos;Master&apos; camera Sync Out is connected to the &apos;Slave&apos; camera Sync In.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to update the camera IP Address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort the download?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All images in memory are about to be deleted. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All images in the SSD are about to be deleted. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default download folder is unavailable. Please open the Options window and select a valid folder to download the images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The control of the camera has been taken by another computer. Click the Pause/Restart button to get the control back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before opening the camera, the IP address should be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera is armed. Stop the camera before exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cameras are armed. Stop the cameras before exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Trelvan to change language.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No layout files for the connected cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cameras available. The layout files cannot be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera(s) layout has been successfully saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the camera(s) layout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video output is set to &apos;HDMI/SDI-only&apos;. Playback and live images will be displayed only on video output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All the camera layouts will be deleted. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera memory is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review the recorded images and/or save them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera SSD/SD-Card is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review recorded images and/or save them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The acquired sequence is going to be overwritten. Press &apos;Yes&apos; to start recording. Press &apos;No&apos; to return to previous view and save images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The images stored in the SSD will be erased. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The acquisition cannot be erased from the SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wish to load current segment images from SSD to DDR?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start streaming to disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic backup mode is on. The camera will be armed at next power cycle. Exit Trelvan power cycle the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete latest segment?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Trelvan to change display option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory transfer overflow. Restart streaming?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory transfer overflow. Increase number of frames?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw file successfully donwloaded. Open downloaded file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trelvan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PixDepthCfg</name>
    <message>
        <source>upper</source>
        <translation>superiore</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>centrale</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>inferiore</translation>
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
        <translation>Uscita
PC</translation>
    </message>
    <message>
        <source>HDMI
Output</source>
        <translation>Uscita
HDMI</translation>
    </message>
    <message>
        <source>HDSDI
Output</source>
        <translation>Uscita
HDSDI</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sovrimpressione</translation>
    </message>
</context>
<context>
    <name>QAcqToolbar</name>
    <message>
        <source>Delete latest segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to erase the full memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show segments info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgBotBtnToolbar</name>
    <message>
        <source>CAM
A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAM
B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAM
AB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lens
Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel
Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color
Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished">Gamma</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished">Ripristina</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Depth
Video Output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgTopBtnToolbar</name>
    <message>
        <source>Camera
Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle low light mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease exposure by half of F-Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase exposure by half of F-Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle auto-exposure mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QRoiControl</name>
    <message>
        <source>Reset</source>
        <translation type="unfinished">Ripristina</translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStatusProgBar</name>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSysBtnToolbar</name>
    <message>
        <source>Go to left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enumerate cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load camera(s) layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current camera(s) layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit daily folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZoomControl</name>
    <message>
        <source>Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400%</source>
        <translation type="unfinished">400%</translation>
    </message>
    <message>
        <source>300%</source>
        <translation type="unfinished">300%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation type="unfinished">200%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation type="unfinished">150%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished">100%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation type="unfinished">75%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished">50%</translation>
    </message>
</context>
<context>
    <name>RadialWidget</name>
    <message>
        <source>Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordLen</name>
    <message>
        <source>DDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD
Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream
To Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD
Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to
Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set 100%
pre-trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BROC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BROC Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streaming Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto backup at next power cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart from first undone segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveCfgOpt</name>
    <message>
        <source>Save
Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveImgOpt</name>
    <message>
        <source>File format of the download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StreamProgress</name>
    <message>
        <source>Streaming time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available computer memory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>99.9%</source>
        <translation type="unfinished">99.9%</translation>
    </message>
    <message>
        <source>Available ZQ-RT memory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop streaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Images...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncInCfg</name>
    <message>
        <source>Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext Edge-high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext Edge-low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext Pulse-high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext Pulse-low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/B Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Master / B Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B Master / A Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/B Ext Edge-high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/B Ext Edge-low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect
Master Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert Master Sync-Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeStampDlg</name>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisition Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time from Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time from Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IRIG/GPS/PTP Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leap seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision [digits]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Stamp Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable time stamp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished">Ripristina</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annulla</translation>
    </message>
    <message>
        <source>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TouchPad</name>
    <message>
        <source>Touch Pad</source>
        <translation>Tastierino</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falling-edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch-C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average
change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average
increase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average
decrease</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion
detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished">Livello</translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished">Ripristina</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished">Applica</translation>
    </message>
</context>
<context>
    <name>WhiteBalCfg</name>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Target Off</source>
        <translation>Obiettivo off</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Temperatura colore</translation>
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
        <translation>Guadagno</translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation>Piedistallo</translation>
    </message>
    <message>
        <source>Target On</source>
        <translation>Obiettivo on</translation>
    </message>
</context>
</TS>
