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
    <name>DeviceDlg</name>
    <message>
        <source>Video Capture</source>
        <translation>Acquisizione video</translation>
    </message>
    <message>
        <source>Camera List:</source>
        <translation>Elenco telecamere:</translation>
    </message>
    <message>
        <source>Connect to video capture channel:</source>
        <translation>Collega al canale di acquisizione video:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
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
        <translation>Disconnessa</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>Sganciata</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connessa</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Armata</translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation>Registrazione post-trigger</translation>
    </message>
    <message>
        <source>Saving to SSD</source>
        <translation>Salvataggio su SSD</translation>
    </message>
    <message>
        <source>Images in memory</source>
        <translation>Immagini in memoria</translation>
    </message>
    <message>
        <source>Playback images</source>
        <translation>Riproduzione immagini</translation>
    </message>
    <message>
        <source>Saving to SD-card segment</source>
        <translation>Salvataggio su segmento della scheda SD</translation>
    </message>
    <message>
        <source>Saving raw to computer</source>
        <translation>Salvataggio RAW sul computer</translation>
    </message>
    <message>
        <source>Saving images to computer</source>
        <translation>Salvataggio immagini sul computer</translation>
    </message>
    <message>
        <source>Loading from SD-card segment</source>
        <translation>Caricamento da segmento della scheda SD</translation>
    </message>
    <message>
        <source>Error saving to SD-Card</source>
        <translation>Errore di salvataggio su scheda SD</translation>
    </message>
    <message>
        <source>Error loading from SD-Card</source>
        <translation>Errore di caricamento da scheda SD</translation>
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
        <translation>La scheda SD sarà formattata e tutte le immagini cancellate. Continuare?</translation>
    </message>
    <message>
        <source>A Lynhub has been detected. Please select one of the options below.
- Click &apos;Yes&apos; to use it as timing master.
- Click &apos;No&apos; to use it as passive hub.</source>
        <translation>È stato rilevato un Lynhub. Selezionare una delle opzioni seguenti.
- Fare clic su &apos;Yes&apos; per usarlo come master di temporizzazione.
- Fare clic su &apos;No&apos; per usarlo come hub passivo.</translation>
    </message>
    <message>
        <source>Initializing cameras
Please wait!</source>
        <translation>Inizializzazione telecamere
Attendere!</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>%1fps %2º Time: %3s (%4s)</source>
        <translation>%1fps %2º Tempo: %3s (%4s)</translation>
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
        <translation>La telecamera non ha accettato l&apos;impostazione.</translation>
    </message>
    <message>
        <source>Configuring... Please wait!</source>
        <translation>Configurazione... Attendere!</translation>
    </message>
    <message>
        <source>Restart Dovrel to change language.</source>
        <translation>Riavviare Dovrel per cambiare lingua.</translation>
    </message>
    <message>
        <source>Cur Frm %1 (%2s) Spd:%3</source>
        <translation>Fotog. %1 (%2s) Vel:%3</translation>
    </message>
    <message>
        <source>Abort saving the images?</source>
        <translation>Interrompere il salvataggio delle immagini?</translation>
    </message>
    <message>
        <source>Saving to the computer aborted</source>
        <translation>Salvataggio sul computer interrotto</translation>
    </message>
    <message>
        <source>Error saving to the computer</source>
        <translation>Errore di salvataggio sul computer</translation>
    </message>
    <message>
        <source>Error saving to the computer: %1 of %2 saved</source>
        <translation>Errore di salvataggio sul computer: %1 di %2 salvate</translation>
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
    <name>OptionsDlg</name>
    <message>
        <source>Disable</source>
        <translation>Disattiva</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>Opzioni generali</translation>
    </message>
    <message>
        <source>Download folder:</source>
        <translation>Cartella di download:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>Detect Lynhub:</source>
        <translation>Rileva Lynhub:</translation>
    </message>
    <message>
        <source>Show camera temperature:</source>
        <translation>Mostra temperatura telecamera:</translation>
    </message>
    <message>
        <source>Video Server Controller Port:</source>
        <translation>Porta controller video server:</translation>
    </message>
    <message>
        <source>CyanView GWY Controller Port:</source>
        <translation>Porta controller GWY:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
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
    <name>QBtnToolbar</name>
    <message>
        <source>Enumerate Cameras</source>
        <translation>Rileva telecamere</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>Opzioni generali</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>Trigger!</translation>
    </message>
    <message>
        <source>Video Capture Configuration</source>
        <translation>Configurazione acquisizione video</translation>
    </message>
    <message>
        <source>Toggle Video Capture</source>
        <translation>Attiva/disattiva acquisizione video</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>Scheda SD</translation>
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
    <name>QCfgColorWidget</name>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Blocca</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>Bil. bianco</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Set White Balance</source>
        <translation>Imposta BB</translation>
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
        <source>Gain</source>
        <translation>Guadagno</translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation>Piedistallo</translation>
    </message>
</context>
<context>
    <name>QCfgLensWidget</name>
    <message>
        <source>Lens</source>
        <translation>Ottica</translation>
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
    <name>QCfgLutWidget</name>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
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
        <translation>LUT utente</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Reset User LUT</source>
        <translation>Ripristina LUT</translation>
    </message>
</context>
<context>
    <name>QCfgMTAEWidget</name>
    <message>
        <source>Average Intensity change</source>
        <translation>Variazione intensità media</translation>
    </message>
    <message>
        <source>Average Intensity increase</source>
        <translation>Aumento intensità media</translation>
    </message>
    <message>
        <source>Average Intensity decrease</source>
        <translation>Calo intensità media</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Rilevamento movimento</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>SET</source>
        <translation>IMPOSTA</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>MT/AE</source>
        <translation>MT/AE</translation>
    </message>
    <message>
        <source>ROI Position</source>
        <translation>Posizione ROI</translation>
    </message>
    <message>
        <source>ROI Size</source>
        <translation>Dimensione ROI</translation>
    </message>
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
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Auto-Exposure</source>
        <translation>Esposizione automatica</translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation>Trigger di movimento</translation>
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
        <translation>Pausa</translation>
    </message>
    <message>
        <source>SDI playback
and Rearm</source>
        <translation>Riprod. SDI
e riarmo</translation>
    </message>
    <message>
        <source>Save to Disk</source>
        <translation>Salva su disco</translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation>Avvia riprod.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>SDI Configuration</source>
        <translation>Configurazione SDI</translation>
    </message>
    <message>
        <source>SDI Overlay</source>
        <translation>Sovrimpressione SDI</translation>
    </message>
    <message>
        <source>SDI only</source>
        <translation>Solo SDI</translation>
    </message>
    <message>
        <source>After acquisition</source>
        <translation>Dopo l&apos;acquisizione</translation>
    </message>
    <message>
        <source>Image Flip</source>
        <translation>Rifletti immagine</translation>
    </message>
    <message>
        <source>Center Line</source>
        <translation>Linea centrale</translation>
    </message>
    <message>
        <source>TNK</source>
        <translation>TNK</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Deflicker</source>
        <translation>Antisfarfallio</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>QCfgPnt2Widget</name>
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
        <source>Saturation</source>
        <translation>Saturazione</translation>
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
        <translation>Guadagno</translation>
    </message>
    <message>
        <source>Gamma 1</source>
        <translation>Gamma 1</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Soglia</translation>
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
        <translation>Otturatore</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>Pre-trigger</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
</context>
<context>
    <name>QCfgSInWidget</name>
    <message>
        <source>Internal</source>
        <translation>Interno</translation>
    </message>
    <message>
        <source>Edge High</source>
        <translation>Salita</translation>
    </message>
    <message>
        <source>Edge Low</source>
        <translation>Discesa</translation>
    </message>
    <message>
        <source>Pulse High</source>
        <translation>Imp. alto</translation>
    </message>
    <message>
        <source>Pulse Low</source>
        <translation>Imp. basso</translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation>Sync In</translation>
    </message>
    <message>
        <source>Region of Interest</source>
        <translation>Regione di interesse</translation>
    </message>
    <message>
        <source>Lynhub</source>
        <translation>Lynhub</translation>
    </message>
    <message>
        <source>Detected Lynhub s/n: %1</source>
        <translation>Lynhub rilevato n/s: %1</translation>
    </message>
    <message>
        <source>Lynhub Synchronized</source>
        <translation>Lynhub sincronizzato</translation>
    </message>
    <message>
        <source>Master/Slave Synchronized</source>
        <translation>Master/Slave sincronizzati</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>superiore</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>inferiore</translation>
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
    <name>QConfigSelToolbar</name>
    <message>
        <source>Record parameters</source>
        <translation>Parametri di registrazione</translation>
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
        <translation>Bil. bianco/Guadagno/Piedistallo</translation>
    </message>
    <message>
        <source>Look Up Table</source>
        <translation>Tabella LUT</translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation>Trigger di movimento</translation>
    </message>
    <message>
        <source>Auto Exposure</source>
        <translation>Esposizione automatica</translation>
    </message>
    <message>
        <source>ROI/Synchronization</source>
        <translation>ROI/Sincronizzazione</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Lens control</source>
        <translation>Controllo ottica</translation>
    </message>
</context>
<context>
    <name>QInfoDlg</name>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>Informazioni telecamera</translation>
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
        <translation>Subnet mask</translation>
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
        <source>DDR Size</source>
        <translation>Capacità DDR</translation>
    </message>
    <message>
        <source>SSD/SD-Card Size</source>
        <translation>Capacità SSD/SD</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QPlaybackBar</name>
    <message>
        <source>First frame</source>
        <translation>Primo fotogramma</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Fotogramma precedente</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Riavvolgi</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation>Avanti veloce</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Fotogramma successivo</translation>
    </message>
    <message>
        <source>Latest frame</source>
        <translation>Ultimo fotogramma</translation>
    </message>
    <message>
        <source>Direct/Loop</source>
        <translation>Diretta/ciclica</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>Velocità di riproduzione</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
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
        <translation>Scarica immagini RAW</translation>
    </message>
    <message>
        <source>Download compressed images</source>
        <translation>Scarica immagini compresse</translation>
    </message>
    <message>
        <source>Save images to SDI</source>
        <translation>Salva immagini su SDI</translation>
    </message>
    <message>
        <source>Save images to SSD/SD-card</source>
        <translation>Salva immagini su SSD/scheda SD</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Abort saving</source>
        <translation>Interrompi salvataggio</translation>
    </message>
</context>
<context>
    <name>QSelToolbar</name>
    <message>
        <source>Camera</source>
        <translation>Telecamera</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Riproduzione</translation>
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
    <name>SDCardDlg</name>
    <message>
        <source>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;Tot: %1 MB - Available: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;Tot: %1 MB - Disponibili: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation>SSD/scheda SD</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>Scheda SD</translation>
    </message>
    <message>
        <source>Load segment</source>
        <translation>Carica segmento</translation>
    </message>
    <message>
        <source>Erase thumbnails</source>
        <translation>Cancella miniature</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Segment %1 - %2</source>
        <translation>Segmento %1 - %2</translation>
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
    <name>VideoCaptureDlg</name>
    <message>
        <source>Video Capture</source>
        <translation>Acquisizione video</translation>
    </message>
</context>
<context>
    <name>dovrel::CamLabel</name>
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
</TS>
