<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lower</source>
        <translation type="unfinished"></translation>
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