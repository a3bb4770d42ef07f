<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AcquisitionWnd</name>
    <message>
        <source>Free DDR Space</source>
        <translation>Spazio DDR libero</translation>
    </message>
    <message>
        <source>Free SD-Card space</source>
        <translation>Spazio scheda SD libero</translation>
    </message>
    <message>
        <source>Free SSD space</source>
        <translation>Spazio SSD libero</translation>
    </message>
    <message>
        <source>segments</source>
        <translation>segmenti</translation>
    </message>
    <message>
        <source>Free Local Disk space:</source>
        <translation>Spazio libero su disco locale:</translation>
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
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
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
        <translation>Informazioni telecamera</translation>
    </message>
    <message>
        <source>Camera info</source>
        <translation>Info telecamera</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Maschera di sottorete</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Firmware Versions</source>
        <translation>Versioni firmware</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Indirizzo MAC</translation>
    </message>
    <message>
        <source>DDR Size</source>
        <translation>Capacità DDR</translation>
    </message>
    <message>
        <source>SSD Size</source>
        <translation>Capacità SSD</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>images</source>
        <translation>immagini</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-trigger</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Segment %1 
</source>
        <translation>Segmento %1 
</translation>
    </message>
</context>
<context>
    <name>CamLabel</name>
    <message>
        <source>Color</source>
        <translation>A colori</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monocromatica</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>Indirizzo IP non valido!!!</translation>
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
        <translation>Scheda di rete</translation>
    </message>
    <message>
        <source>Network Performance</source>
        <translation>Prestazioni di rete</translation>
    </message>
    <message>
        <source>Ethernet Datagram Size</source>
        <translation>Dimensione datagramma Ethernet</translation>
    </message>
    <message>
        <source>Exposure Format</source>
        <translation>Formato esposizione</translation>
    </message>
    <message>
        <source>PCIe DMA buffer size</source>
        <translation>Dimensione buffer DMA PCIe</translation>
    </message>
    <message>
        <source>Allow multiple acquisitions in camera DDR</source>
        <translation>Acquisizioni multiple nella DDR</translation>
    </message>
    <message>
        <source>Acquisition Folder Name</source>
        <translation>Nome cartella acquisizione</translation>
    </message>
    <message>
        <source>Save multi-camera images</source>
        <translation>Salva immagini multi-telecamera</translation>
    </message>
    <message>
        <source>After the Acquisition</source>
        <translation>Dopo l&apos;acquisizione</translation>
    </message>
    <message>
        <source>Enable Trace</source>
        <translation>Abilita traccia</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>Show images with OpenGL</source>
        <translation>Mostra immagini con OpenGL</translation>
    </message>
    <message>
        <source>Trigger Hot Key</source>
        <translation>Tasto rapido trigger</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Ottimale</translation>
    </message>
    <message>
        <source>1500 (standard)</source>
        <translation>1500 (standard)</translation>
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
        <translation>Opzioni generali</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>Cartella di download:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Camera Filter:</source>
        <translation>Filtro telecamere:</translation>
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
        <translation> Telecamera </translation>
    </message>
    <message>
        <source> Download </source>
        <translation> Download </translation>
    </message>
    <message>
        <source>Delete camera layouts</source>
        <translation>Elimina layout telecamere</translation>
    </message>
    <message>
        <source> General </source>
        <translation> Generale </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>BROADCAST</source>
        <translation>TUTTE LE SCHEDE</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>Microsecondi</translation>
    </message>
    <message>
        <source>Shutter Angle</source>
        <translation>Angolo otturatore</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Automatic (date and time)</source>
        <translation>Automatico (data e ora)</translation>
    </message>
    <message>
        <source>Edit when save</source>
        <translation>Modifica al salvataggio</translation>
    </message>
    <message>
        <source>In separate folders</source>
        <translation>In cartelle separate</translation>
    </message>
    <message>
        <source>In the same folder</source>
        <translation>Nella stessa cartella</translation>
    </message>
    <message>
        <source>Go to Playback Page</source>
        <translation>Vai alla pagina di riproduzione</translation>
    </message>
    <message>
        <source>Download, arm (DDR) or add new segment (SSD)</source>
        <translation>Scarica, arma (DDR) o nuovo segm. (SSD)</translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation>Avvia riproduzione</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Dark Gray</source>
        <translation>Grigio scuro</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>Nero pieno</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Giapponese</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>Apri cartella di download</translation>
    </message>
</context>
<context>
    <name>DailyFldEdit</name>
    <message>
        <source>Edit Name:</source>
        <translation>Modifica nome:</translation>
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
        <translation>Controllo ottica</translation>
    </message>
    <message>
        <source>Focus [m]</source>
        <translation>Fuoco [m]</translation>
    </message>
    <message>
        <source>Iris [F#]</source>
        <translation>Diaframma [F#]</translation>
    </message>
    <message>
        <source>Zoom [mm]</source>
        <translation>Zoom [mm]</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fuoco</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Diaframma</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Prime</source>
        <translation>Fissa</translation>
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
        <translation>Modo finestra (F11)</translation>
    </message>
    <message>
        <source>Full screen (F11)</source>
        <translation>Schermo intero (F11)</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opzioni...</translation>
    </message>
    <message>
        <source>Sarnik</source>
        <translation>Sarnik</translation>
    </message>
    <message>
        <source>Manual...</source>
        <translation>Manuale...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni su...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>About Trelvan</source>
        <translation>Informazioni su Trelvan</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Touch screen application for Windows and MAC OSX&lt;br/&gt;Version &lt;b&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Applicazione touch screen per Windows e MAC OSX&lt;br/&gt;Versione &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt;&lt;br/&gt;Copyright KXV. All rights reserved.&lt;/p&gt;</source>
        <translation>&lt;/b&gt;&lt;br/&gt;Copyright KXV. Tutti i diritti riservati.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inattiva</translation>
    </message>
    <message>
        <source>Recording Pre-Trigger</source>
        <translation>Registrazione pre-trigger</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation>Registrazione post-trigger</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnessa</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>Sganciata</translation>
    </message>
    <message>
        <source>Image %1 of %2 (Pos: %3 Time: %4 s)</source>
        <translation>Immagine %1 di %2 (Pos: %3 Tempo: %4 s)</translation>
    </message>
    <message>
        <source>Image %1 of %2 (BROC: %3 - Pos: %4 - Time: %5 s)</source>
        <translation>Immagine %1 di %2 (BROC: %3 - Pos: %4 - Tempo: %5 s)</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Download in corso...</translation>
    </message>
    <message>
        <source>Saving to Disk (%1%)...</source>
        <translation>Salvataggio su disco (%1%)...</translation>
    </message>
    <message>
        <source>Recording BROC %1/%2...</source>
        <translation>Registrazione BROC %1/%2...</translation>
    </message>
    <message>
        <source>Streaming to disk...</source>
        <translation>Streaming su disco...</translation>
    </message>
    <message>
        <source>Received Trigger</source>
        <translation>Trigger ricevuto</translation>
    </message>
    <message>
        <source>Waiting for Trigger</source>
        <translation>In attesa del trigger</translation>
    </message>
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
        <source>Initializing camera(s)...
Please wait!</source>
        <translation>Inizializzazione telecamere...
Attendere!</translation>
    </message>
    <message>
        <source>Configuring the camera for first use (%p%)</source>
        <translation>Configurazione della telecamera per il primo utilizzo (%p%)</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Otturatore</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>Esp</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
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
        <translation>Esposizione</translation>
    </message>
    <message>
        <source>%1 (Max: %2 us)</source>
        <translation>%1 (Max: %2 us)</translation>
    </message>
    <message>
        <source>%1 (Max: %2 fps)</source>
        <translation>%1 (Max: %2 fps)</translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation>Velocità: %1 fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation>La telecamera non ha accettato l&apos;impostazione.</translation>
    </message>
    <message>
        <source>Downloading RAW image %v of %m (%p%)</source>
        <translation>Download immagine RAW %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading TIF image %v of %m (%p%)</source>
        <translation>Download immagine TIF %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading JPG image %v of %m (%p%)</source>
        <translation>Download immagine JPG %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading PNG image %v of %m (%p%)</source>
        <translation>Download immagine PNG %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading to SSD (%p%)</source>
        <translation>Download su SSD (%p%)</translation>
    </message>
    <message>
        <source>Downloading to video image %v of %m (%p%)</source>
        <translation>Download su video: immagine %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Uploading from SSD (%p%)</source>
        <translation>Caricamento da SSD (%p%)</translation>
    </message>
    <message>
        <source>Downloading compressed image %v of %m (%p%)</source>
        <translation>Download immagine compressa %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Streaming data saved to folder: &apos;%1&apos;. Open saved file?</source>
        <translation>Dati dello streaming salvati nella cartella: &apos;%1&apos;. Aprire il file salvato?</translation>
    </message>
    <message>
        <source>Unable to continue streaming because the disk is full. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation>Impossibile continuare lo streaming: il disco è pieno. Dati dello streaming salvati nella cartella: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk because the disk is full (&apos;%1&apos;).</source>
        <translation>Impossibile avviare lo streaming su disco perché il disco è pieno (&apos;%1&apos;).</translation>
    </message>
    <message>
        <source>Unable to continue streaming because the file cannot be open (&apos;%1&apos;)</source>
        <translation>Impossibile continuare lo streaming: non è possibile aprire il file (&apos;%1&apos;)</translation>
    </message>
    <message>
        <source>Stream to disk override. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation>Sovraccarico dello streaming su disco. Dati dello streaming salvati nella cartella: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>No user manual is installed with this program.</source>
        <translation>Con questo programma non è installato alcun manuale utente.</translation>
    </message>
    <message>
        <source>The user manual could not be opened. It is the file &apos;%1&apos;.</source>
        <translation>Impossibile aprire il manuale utente. È il file &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Unable to open camera.</source>
        <translation>Impossibile aprire la telecamera.</translation>
    </message>
    <message>
        <source>No images available for download.</source>
        <translation>Nessuna immagine disponibile per il download.</translation>
    </message>
    <message>
        <source>Invalid minimum and maximum values for donwload.</source>
        <translation>Valori minimo e massimo non validi per il download.</translation>
    </message>
    <message>
        <source>The download has been aborted.</source>
        <translation>Il download è stato interrotto.</translation>
    </message>
    <message>
        <source>Unable to download the images.</source>
        <translation>Impossibile scaricare le immagini.</translation>
    </message>
    <message>
        <source>Master/Slave time out. The cameras are not properly connected. Please make sure that the &apos;Master&apos; camera Sync Out is connected to the &apos;Slave&apos; camera Sync In.</source>
        <translation>Timeout Master/Slave. Le telecamere non sono collegate correttamente. Verificare che il Sync Out della telecamera &apos;Master&apos; sia collegato al Sync In della telecamera &apos;Slave&apos;.</translation>
    </message>
    <message>
        <source>Unable to update the camera IP Address.</source>
        <translation>Impossibile aggiornare l&apos;indirizzo IP della telecamera.</translation>
    </message>
    <message>
        <source>Abort the download?</source>
        <translation>Interrompere il download?</translation>
    </message>
    <message>
        <source>All images in memory are about to be deleted. Continue?</source>
        <translation>Tutte le immagini in memoria stanno per essere eliminate. Continuare?</translation>
    </message>
    <message>
        <source>All images in the SSD are about to be deleted. Continue?</source>
        <translation>Tutte le immagini nell&apos;SSD stanno per essere eliminate. Continuare?</translation>
    </message>
    <message>
        <source>The default download folder is unavailable. Please open the Options window and select a valid folder to download the images.</source>
        <translation>La cartella di download predefinita non è disponibile. Aprire la finestra Opzioni e selezionare una cartella valida in cui scaricare le immagini.</translation>
    </message>
    <message>
        <source>The control of the camera has been taken by another computer. Click the Pause/Restart button to get the control back.</source>
        <translation>Il controllo della telecamera è stato preso da un altro computer. Fare clic sul pulsante Pausa/Riavvia per riprenderne il controllo.</translation>
    </message>
    <message>
        <source>Before opening the camera, the IP address should be changed.</source>
        <translation>Prima di aprire la telecamera è necessario cambiarne l&apos;indirizzo IP.</translation>
    </message>
    <message>
        <source>The camera is armed. Stop the camera before exit?</source>
        <translation>La telecamera è armata. Arrestarla prima di uscire?</translation>
    </message>
    <message>
        <source>The cameras are armed. Stop the cameras before exit?</source>
        <translation>Le telecamere sono armate. Arrestarle prima di uscire?</translation>
    </message>
    <message>
        <source>Restart Trelvan to change language.</source>
        <translation>Riavviare Trelvan per cambiare lingua.</translation>
    </message>
    <message>
        <source>No layout files for the connected cameras.</source>
        <translation>Nessun file di layout per le telecamere collegate.</translation>
    </message>
    <message>
        <source>No cameras available. The layout files cannot be loaded.</source>
        <translation>Nessuna telecamera disponibile. Impossibile caricare i file di layout.</translation>
    </message>
    <message>
        <source>The camera(s) layout has been successfully saved.</source>
        <translation>Il layout delle telecamere è stato salvato correttamente.</translation>
    </message>
    <message>
        <source>Unable to save the camera(s) layout.</source>
        <translation>Impossibile salvare il layout delle telecamere.</translation>
    </message>
    <message>
        <source>Video output is set to &apos;HDMI/SDI-only&apos;. Playback and live images will be displayed only on video output.</source>
        <translation>L&apos;uscita video è impostata su &apos;HDMI/SDI-only&apos;. Le immagini in riproduzione e live saranno visualizzate solo sull&apos;uscita video.</translation>
    </message>
    <message>
        <source>All the camera layouts will be deleted. Continue?</source>
        <translation>Tutti i layout delle telecamere saranno eliminati. Continuare?</translation>
    </message>
    <message>
        <source>Camera memory is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review the recorded images and/or save them.</source>
        <translation>La memoria della telecamera è piena. Premere &apos;Yes&apos; per formattare e riavviare. Premere &apos;No&apos; per rivedere le immagini registrate e/o salvarle.</translation>
    </message>
    <message>
        <source>Camera SSD/SD-Card is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review recorded images and/or save them.</source>
        <translation>L&apos;SSD/scheda SD della telecamera è pieno. Premere &apos;Yes&apos; per formattare e riavviare. Premere &apos;No&apos; per rivedere le immagini registrate e/o salvarle.</translation>
    </message>
    <message>
        <source>The acquired sequence is going to be overwritten. Press &apos;Yes&apos; to start recording. Press &apos;No&apos; to return to previous view and save images.</source>
        <translation>La sequenza acquisita sta per essere sovrascritta. Premere &apos;Yes&apos; per avviare la registrazione. Premere &apos;No&apos; per tornare alla vista precedente e salvare le immagini.</translation>
    </message>
    <message>
        <source>The images stored in the SSD will be erased. Continue?</source>
        <translation>Le immagini memorizzate nell&apos;SSD saranno cancellate. Continuare?</translation>
    </message>
    <message>
        <source>The acquisition cannot be erased from the SSD</source>
        <translation>Impossibile cancellare l&apos;acquisizione dall&apos;SSD</translation>
    </message>
    <message>
        <source>Do you wish to load current segment images from SSD to DDR?</source>
        <translation>Caricare le immagini del segmento corrente dall&apos;SSD alla DDR?</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk.</source>
        <translation>Impossibile avviare lo streaming su disco.</translation>
    </message>
    <message>
        <source>Automatic backup mode is on. The camera will be armed at next power cycle. Exit Trelvan power cycle the camera.</source>
        <translation>Il backup automatico è attivo. La telecamera sarà armata alla prossima riaccensione. Uscire da Trelvan e spegnere e riaccendere la telecamera.</translation>
    </message>
    <message>
        <source>Delete latest segment?</source>
        <translation>Eliminare l&apos;ultimo segmento?</translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation>Selezionare una delle opzioni seguenti.
- Fare clic su &apos;Yes&apos; per impostare il fotogramma corrente come fotogramma 0 (fotogramma di trigger) e modificare il pre-trigger.
- Fare clic su &apos;No&apos; per impostare il fotogramma corrente come fotogramma %1 (primo fotogramma).
- Fare clic su &apos;Cancel&apos; per uscire senza modifiche.</translation>
    </message>
    <message>
        <source>Restart Trelvan to change display option.</source>
        <translation>Riavviare Trelvan per cambiare l&apos;opzione di visualizzazione.</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Restart streaming?</source>
        <translation>Overflow nel trasferimento dalla memoria. Riavviare lo streaming?</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Increase number of frames?</source>
        <translation>Overflow nel trasferimento dalla memoria. Aumentare il numero di fotogrammi?</translation>
    </message>
    <message>
        <source>Raw file successfully donwloaded. Open downloaded file?</source>
        <translation>File RAW scaricato correttamente. Aprire il file scaricato?</translation>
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
        <translation>Elimina l&apos;ultimo segmento</translation>
    </message>
    <message>
        <source>Click to erase the full memory</source>
        <translation>Fare clic per cancellare tutta la memoria</translation>
    </message>
    <message>
        <source>Show segments info</source>
        <translation>Mostra info segmenti</translation>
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
        <translation>Controllo
ottica</translation>
    </message>
    <message>
        <source>Pixel
Depth</source>
        <translation>Profondità
pixel</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Color
Balance</source>
        <translation>Bilanc.
colore</translation>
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
        <translation>Istogramma</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>Pixel Depth
Video Output</source>
        <translation>Prof. pixel
Uscita video</translation>
    </message>
</context>
<context>
    <name>QCfgTopBtnToolbar</name>
    <message>
        <source>Camera
Control</source>
        <translation>Controllo
telecamera</translation>
    </message>
    <message>
        <source>Decimated</source>
        <translation>Decimata</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Completa</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualizz.</translation>
    </message>
    <message>
        <source>Toggle low light mode</source>
        <translation>Attiva/disattiva modalità scarsa luce</translation>
    </message>
    <message>
        <source>Decrease exposure by half of F-Stop</source>
        <translation>Riduci esposizione di mezzo stop</translation>
    </message>
    <message>
        <source>Increase exposure by half of F-Stop</source>
        <translation>Aumenta esposizione di mezzo stop</translation>
    </message>
    <message>
        <source>Toggle auto-exposure mode</source>
        <translation>Attiva/disattiva esposizione automatica</translation>
    </message>
</context>
<context>
    <name>QRoiControl</name>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centra</translation>
    </message>
</context>
<context>
    <name>QStatusProgBar</name>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
</context>
<context>
    <name>QSysBtnToolbar</name>
    <message>
        <source>Go to left</source>
        <translation>Vai a sinistra</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>Vai a destra</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>Menu di sistema</translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation>Marca temporale</translation>
    </message>
    <message>
        <source>Enumerate cameras</source>
        <translation>Rileva telecamere</translation>
    </message>
    <message>
        <source>Load camera(s) layout</source>
        <translation>Carica layout telecamere</translation>
    </message>
    <message>
        <source>Save current camera(s) layout</source>
        <translation>Salva layout telecamere attuale</translation>
    </message>
    <message>
        <source>Download images</source>
        <translation>Scarica immagini</translation>
    </message>
    <message>
        <source>Edit daily folder</source>
        <translation>Modifica cartella giornaliera</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>Selezione zoom</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>Trigger!</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>Imposta posizione zero</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocità di riproduzione</translation>
    </message>
    <message>
        <source>First image</source>
        <translation>Prima immagine</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Immagine precedente</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Riavvolgi</translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation>Arresta riproduzione</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Immagine successiva</translation>
    </message>
    <message>
        <source>Last image</source>
        <translation>Ultima immagine</translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation>Riproduzione diretta/ciclica</translation>
    </message>
</context>
<context>
    <name>QZoomControl</name>
    <message>
        <source>Fit</source>
        <translation>Adatta</translation>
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
        <translation>Esposizione</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Buffer</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-trigger</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Otturatore</translation>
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
Off</translation>
    </message>
    <message>
        <source>Stream
To Disk</source>
        <translation>Streaming
su disco</translation>
    </message>
    <message>
        <source>SSD
Backup</source>
        <translation>Backup
SSD</translation>
    </message>
    <message>
        <source>Set to
Maximum</source>
        <translation>Imposta
massimo</translation>
    </message>
    <message>
        <source>Set 100%
pre-trigger</source>
        <translation>100%
pre-trigger</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Volumes</source>
        <translation>Volumi</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libera</translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation>Durata max</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-trigger</translation>
    </message>
    <message>
        <source>BROC Length</source>
        <translation>Durata BROC</translation>
    </message>
    <message>
        <source>Streaming Length</source>
        <translation>Durata streaming</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Auto backup at next power cycle</source>
        <translation>Backup automatico alla prossima riaccensione</translation>
    </message>
    <message>
        <source>Restart from first undone segment</source>
        <translation>Riprendi dal primo segmento non completato</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Segmenti</translation>
    </message>
    <message>
        <source>Streaming: %1 fps at most</source>
        <translation>Streaming: al massimo %1 fps</translation>
    </message>
</context>
<context>
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</translation>
    </message>
</context>
<context>
    <name>SaveCfgOpt</name>
    <message>
        <source>Save
Layout</source>
        <translation>Salva
layout</translation>
    </message>
</context>
<context>
    <name>SaveImgOpt</name>
    <message>
        <source>File format of the download</source>
        <translation>Formato file del download</translation>
    </message>
    <message>
        <source>Format
%1</source>
        <translation>Formato
%1</translation>
    </message>
    <message>
        <source>Save
%1</source>
        <translation>Salva
%1</translation>
    </message>
    <message>
        <source>Save all
%1</source>
        <translation>Salva tutto
%1</translation>
    </message>
</context>
<context>
    <name>StreamProgress</name>
    <message>
        <source>Streaming time:</source>
        <translation>Tempo di streaming:</translation>
    </message>
    <message>
        <source>2 s</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>Tempo rimanente:</translation>
    </message>
    <message>
        <source>Disk status:</source>
        <translation>Stato disco:</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Available computer memory:</source>
        <translation>Memoria del computer disponibile:</translation>
    </message>
    <message>
        <source>99.9%</source>
        <translation>99.9%</translation>
    </message>
    <message>
        <source>Available ZQ-RT memory:</source>
        <translation>Memoria ZQ-RT disponibile:</translation>
    </message>
    <message>
        <source>Stop streaming</source>
        <translation>Arresta streaming</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>0 s</source>
        <translation>0 s</translation>
    </message>
    <message>
        <source>Saving Images...</source>
        <translation>Salvataggio immagini...</translation>
    </message>
</context>
<context>
    <name>SyncInCfg</name>
    <message>
        <source>Internal</source>
        <translation>Interno</translation>
    </message>
    <message>
        <source>Ext Edge-high</source>
        <translation>Est. fronte salita</translation>
    </message>
    <message>
        <source>Ext Edge-low</source>
        <translation>Est. fronte discesa</translation>
    </message>
    <message>
        <source>Ext Pulse-high</source>
        <translation>Est. impulso alto</translation>
    </message>
    <message>
        <source>Ext Pulse-low</source>
        <translation>Est. impulso basso</translation>
    </message>
    <message>
        <source>A/B Internal</source>
        <translation>A/B interno</translation>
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
        <translation>A/B est. fronte salita</translation>
    </message>
    <message>
        <source>A/B Ext Edge-low</source>
        <translation>A/B est. fronte discesa</translation>
    </message>
    <message>
        <source>Detect
Master Camera</source>
        <translation>Rileva
telecamera master</translation>
    </message>
    <message>
        <source>Invert Master Sync-Out</source>
        <translation>Inverti Sync-Out master</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>TimeStampDlg</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Nome telecamera</translation>
    </message>
    <message>
        <source>Acquisition Name</source>
        <translation>Nome acquisizione</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>Frame Index</source>
        <translation>Indice fotogramma</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Esposizione</translation>
    </message>
    <message>
        <source>Time from Trigger</source>
        <translation>Tempo dal trigger</translation>
    </message>
    <message>
        <source>Time from Start</source>
        <translation>Tempo dall&apos;inizio</translation>
    </message>
    <message>
        <source>IRIG/GPS/PTP Time</source>
        <translation>Ora IRIG/GPS/PTP</translation>
    </message>
    <message>
        <source>Leap seconds</source>
        <translation>Secondi intercalari</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Precision [digits]</source>
        <translation>Precisione [cifre]</translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation>Offset UTC</translation>
    </message>
    <message>
        <source>Time Stamp Configuration</source>
        <translation>Configurazione marca temporale</translation>
    </message>
    <message>
        <source>Enable time stamp.</source>
        <translation>Abilita marca temporale.</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>Impostazioni comuni</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Nome carattere</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Dimensione carattere</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Colore carattere</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Colore sfondo</translation>
    </message>
    <message>
        <source>Top-Left</source>
        <translation>In alto a sinistra</translation>
    </message>
    <message>
        <source>Top-Center</source>
        <translation>In alto al centro</translation>
    </message>
    <message>
        <source>Top-Right</source>
        <translation>In alto a destra</translation>
    </message>
    <message>
        <source>Bottom-Left</source>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>Bottom-Center</source>
        <translation>In basso al centro</translation>
    </message>
    <message>
        <source>Bottom-Right</source>
        <translation>In basso a destra</translation>
    </message>
    <message>
        <source>Center-Center</source>
        <translation>Al centro</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Esempio</translation>
    </message>
</context>
<context>
    <name>TimeStampSettings</name>
    <message>
        <source>Transparent</source>
        <translation>Trasparente</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Gray 50%</source>
        <translation>Grigio 50%</translation>
    </message>
    <message>
        <source>Gray 25%</source>
        <translation>Grigio 25%</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Rosso scuro</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Arancione</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Giallo scuro</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Verde scuro</translation>
    </message>
    <message>
        <source>Dark Cyan</source>
        <translation>Ciano scuro</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Blu scuro</translation>
    </message>
    <message>
        <source>Dark Magenta</source>
        <translation>Magenta scuro</translation>
    </message>
    <message>
        <source>Dark Orange</source>
        <translation>Arancione scuro</translation>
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
        <translation>Salita</translation>
    </message>
    <message>
        <source>Falling-edge</source>
        <translation>Discesa</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>Switch-C</source>
        <translation>Switch-C</translation>
    </message>
    <message>
        <source>Average
change</source>
        <translation>Variazione
media</translation>
    </message>
    <message>
        <source>Average
increase</source>
        <translation>Aumento
medio</translation>
    </message>
    <message>
        <source>Average
decrease</source>
        <translation>Calo
medio</translation>
    </message>
    <message>
        <source>Motion
detection</source>
        <translation>Rilevam.
movimento</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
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
