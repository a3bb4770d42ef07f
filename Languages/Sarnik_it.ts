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
        <translation>%1 s (%2 immagini)</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 immagini</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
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
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation>%1 us</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No raw or image file detected. Click Browse to select a different folder.</source>
        <translation>Nessun file RAW o di immagine rilevato. Fare clic su Sfoglia per selezionare un&apos;altra cartella.</translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation>Impossibile aprire il file RAW.</translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation>La conversione è stata interrotta.</translation>
    </message>
    <message>
        <source>Unable to delete the RAW file.</source>
        <translation>Impossibile eliminare il file RAW.</translation>
    </message>
    <message>
        <source>Unable to create the images folder.</source>
        <translation>Impossibile creare la cartella delle immagini.</translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation>Impossibile convertire la sequenza RAW.</translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation>Interrompere la conversione?</translation>
    </message>
    <message>
        <source>Delete the Raw file and remove it from the list?</source>
        <translation>Eliminare il file RAW e rimuoverlo dall&apos;elenco?</translation>
    </message>
    <message>
        <source>Delete the Image sequence and remove it from the list?</source>
        <translation>Eliminare la sequenza di immagini e rimuoverla dall&apos;elenco?</translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation>Sarnik sta convertendo dei file. Attendere il termine della conversione o interromperla.</translation>
    </message>
    <message>
        <source>To delete a file, drag the icon of the file and drop it to this Recycle Bin.</source>
        <translation>Per eliminare un file, trascinarne l&apos;icona e rilasciarla in questo cestino.</translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation>I file RAW sono stati convertiti correttamente.</translation>
    </message>
    <message>
        <source>Unable to open image sequence.</source>
        <translation>Impossibile aprire la sequenza di immagini.</translation>
    </message>
    <message>
        <source>Image sequence has been successfully converted.</source>
        <translation>La sequenza di immagini è stata convertita correttamente.</translation>
    </message>
    <message>
        <source>Unable to delete the image sequence.</source>
        <translation>Impossibile eliminare la sequenza di immagini.</translation>
    </message>
    <message>
        <source>Image sequence has been successfully saved.</source>
        <translation>La sequenza di immagini è stata salvata correttamente.</translation>
    </message>
    <message>
        <source>Sequence parameters have changed. Save changes to file?</source>
        <translation>I parametri della sequenza sono cambiati. Salvare le modifiche nel file?</translation>
    </message>
    <message>
        <source>Unable to duplicate SD-card. Not enough disk space.</source>
        <translation>Impossibile duplicare la scheda SD. Spazio su disco insufficiente.</translation>
    </message>
    <message>
        <source>Unable to duplicate SD-Card. Read error</source>
        <translation>Impossibile duplicare la scheda SD. Errore di lettura</translation>
    </message>
    <message>
        <source>SD-card duplication has been aborted.</source>
        <translation>La duplicazione della scheda SD è stata interrotta.</translation>
    </message>
    <message>
        <source>SD-card has been successfully duplicated.</source>
        <translation>La scheda SD è stata duplicata correttamente.</translation>
    </message>
    <message>
        <source>No segments in SD-card. Connect a different SD-card.</source>
        <translation>Nessun segmento nella scheda SD. Collegare un&apos;altra scheda SD.</translation>
    </message>
    <message>
        <source>Opening SD-card. Please wait!</source>
        <translation>Apertura della scheda SD. Attendere!</translation>
    </message>
    <message>
        <source>Restart Sarnik to change options.</source>
        <translation>Riavviare Sarnik per cambiare le opzioni.</translation>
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
        <source>Sarnik</source>
        <translation>Sarnik</translation>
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
        <translation>Dimensione reale</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation>Apri cartella immagini</translation>
    </message>
    <message>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation>%1 elementi (da %2 a %3 di %4)</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segmento</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Elimina...</translation>
    </message>
    <message>
        <source>Info...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segmento %1</translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation>Velocità: %1 fps</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation>%1 - Immagine %2 di %3 (Pos: %4)</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation>%1 - Immagine %2 di %3 (BROC:%4 Pos: %5 Tempo: %6 s)</translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation>%1 - Immagine %2 di %3 (Pos: %4 Tempo: %5 s)</translation>
    </message>
    <message>
        <source>%1 - Image %2 could not be read.</source>
        <translation>%1 - Impossibile leggere l&apos;immagine %2.</translation>
    </message>
    <message>
        <source>Saving image %v of %m (%p%)</source>
        <translation>Salvataggio immagine %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation>Conversione fotogramma %v di %m (%p%)</translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation>Duplica scheda SD</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>File binari (*.bin)</translation>
    </message>
    <message>
        <source>Data Files (*.dat)</source>
        <translation>File di dati (*.dat)</translation>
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
    <name>OverlayMacroList</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Modello telecamera</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>Durata totale</translation>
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
        <source>Pixel depth</source>
        <translation>Profondità pixel</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Frequenza fotogrammi</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Esposizione</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Tipo di file</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Telecamera</translation>
    </message>
    <message>
        <source>Value 1</source>
        <translation>Valore 1</translation>
    </message>
    <message>
        <source>Value 2</source>
        <translation>Valore 2</translation>
    </message>
    <message>
        <source>Value 3</source>
        <translation>Valore 3</translation>
    </message>
    <message>
        <source>Value 4</source>
        <translation>Valore 4</translation>
    </message>
</context>
<context>
    <name>ParametersDlg</name>
    <message>
        <source>Parameters</source>
        <translation>Parametri</translation>
    </message>
    <message>
        <source>Select View:</source>
        <translation>Seleziona vista:</translation>
    </message>
    <message>
        <source> Camera </source>
        <translation> Telecamera </translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Telecamera:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Frequenza fotogrammi:</translation>
    </message>
    <message>
        <source>Exposure:</source>
        <translation>Esposizione:</translation>
    </message>
    <message>
        <source>Sensor gain:</source>
        <translation>Guadagno sensore:</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Fotogrammi:</translation>
    </message>
    <message>
        <source>Pre-trigger:</source>
        <translation>Pre-trigger:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Risoluzione:</translation>
    </message>
    <message>
        <source> Image </source>
        <translation> Immagine </translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation>Profondità pixel:</translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation>Nitidezza:</translation>
    </message>
    <message>
        <source>Sharpen Threshold:</source>
        <translation>Soglia nitidezza:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Luminosità:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrasto:</translation>
    </message>
    <message>
        <source>Gaussian:</source>
        <translation>Gaussiano:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturazione:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source> Color </source>
        <translation> Colore </translation>
    </message>
    <message>
        <source>WB Target Off</source>
        <translation>Obiettivo BB off</translation>
    </message>
    <message>
        <source>&lt;b&gt;Gain&lt;/b&gt;</source>
        <translation>&lt;b&gt;Guadagno&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Pedestal&lt;/b&gt;</source>
        <translation>&lt;b&gt;Piedistallo&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Blocca</translation>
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
        <translation>Livello 1:</translation>
    </message>
    <message>
        <source>Level 2:</source>
        <translation>Livello 2:</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source> LUT </source>
        <translation> LUT </translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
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
        <translation>Ripristina LUT</translation>
    </message>
    <message>
        <source> 3D View </source>
        <translation> Vista 3D </translation>
    </message>
    <message>
        <source>Interlaced A/B</source>
        <translation>Interlacciato A/B</translation>
    </message>
    <message>
        <source>Interlaced B/A</source>
        <translation>Interlacciato B/A</translation>
    </message>
    <message>
        <source>Anaglyph A/B</source>
        <translation>Anaglifo A/B</translation>
    </message>
    <message>
        <source>Anaglyph B/A</source>
        <translation>Anaglifo B/A</translation>
    </message>
    <message>
        <source>Superposed A/B</source>
        <translation>Sovrapposto A/B</translation>
    </message>
    <message>
        <source>Superposed B/A</source>
        <translation>Sovrapposto B/A</translation>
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
        <source>Side by side A-B</source>
        <translation>Affiancato A-B</translation>
    </message>
    <message>
        <source>Side by side B-A</source>
        <translation>Affiancato B-A</translation>
    </message>
    <message>
        <source>WB Target On</source>
        <translation>Obiettivo BB on</translation>
    </message>
    <message>
        <source>View %1</source>
        <translation>Vista %1</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation>%1 us</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>inferiore</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>centrale</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>superiore</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>%1 bit (%2)</source>
        <translation>%1 bit (%2)</translation>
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
    <name>RawBatchWnd</name>
    <message>
        <source>Raw Conversion Batch</source>
        <translation>Conversione RAW in batch</translation>
    </message>
    <message>
        <source>RAW acquisitions:</source>
        <translation>Acquisizioni RAW:</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>Conversion Folder:</source>
        <translation>Cartella di conversione:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Tipo di file:</translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation>Fps in uscita:</translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation>Azzera indici</translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation>Elimina dopo la conversione</translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation>Stampa marca temp.</translation>
    </message>
    <message>
        <source>Convert clipped sequences</source>
        <translation>Converti sequenze tagliate</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Converti</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation>Impossibile aprire il file RAW.</translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation>La conversione è stata interrotta.</translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation>Impossibile convertire la sequenza RAW.</translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation>Interrompere la conversione?</translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation>Sarnik sta convertendo dei file. Attendere il termine della conversione o interromperla.</translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation>I file RAW sono stati convertiti correttamente.</translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation>Apri cartella immagini</translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation>Nessun codec</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segmento</translation>
    </message>
    <message>
        <source>Acquisitions to convert</source>
        <translation>Acquisizioni da convertire</translation>
    </message>
    <message>
        <source>Converting sequence %v of %m</source>
        <translation>Conversione sequenza %v di %m</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation>Conversione fotogramma %v di %m (%p%)</translation>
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
    <name>RoiEditDlg</name>
    <message>
        <source>Region of Interest</source>
        <translation>Regione di interesse</translation>
    </message>
    <message>
        <source>Reset ROI</source>
        <translation>Ripristina ROI</translation>
    </message>
    <message>
        <source>Center ROI</source>
        <translation>Centra ROI</translation>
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
    <name>SaveImgDlg</name>
    <message>
        <source>Save Images</source>
        <translation>Salva immagini</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Cartella:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Prefisso:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Tipo di file:</translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation>Profondità pixel:</translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation>Fps in uscita:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Region of Interest:</source>
        <translation>Regione di interesse:</translation>
    </message>
    <message>
        <source>1920x1080</source>
        <translation>1920x1080</translation>
    </message>
    <message>
        <source>Edit ROI...</source>
        <translation>Modifica ROI...</translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation>Azzera indici</translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation>Elimina dopo la conversione</translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation>Stampa marca temp.</translation>
    </message>
    <message>
        <source>Scale to original size (3D)</source>
        <translation>Scala a dim. orig. (3D)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Save directory</source>
        <translation>Cartella di salvataggio</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation>Nessun codec</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/D</translation>
    </message>
</context>
<context>
    <name>SdDuplicator</name>
    <message>
        <source>Saving block %v of %m (%p%)</source>
        <translation>Salvataggio blocco %v di %m (%p%)</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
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
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Render images with OpenGL:</source>
        <translation>Visualizza immagini con OpenGL:</translation>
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
        <source>Language:</source>
        <translation>Lingua:</translation>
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
    <name>main</name>
    <message>
        <source>Enter raw file name</source>
        <translation>Inserire il nome del file RAW</translation>
    </message>
</context>
<context>
    <name>sarnik::QOptWidget</name>
    <message>
        <source>Main</source>
        <translation>Principale</translation>
    </message>
    <message>
        <source>RAW Files</source>
        <translation>File RAW</translation>
    </message>
    <message>
        <source>Images / Clips</source>
        <translation>Immagini / Clip</translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation>SSD/scheda SD</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Telecamera</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>Removable SSD</source>
        <translation>SSD rimovibile</translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation>Scheda SD</translation>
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
        <translation>Vai a sinistra</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>Vai a destra</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Batch Conversion</source>
        <translation>Conversione batch</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Converti</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>Selezione zoom</translation>
    </message>
    <message>
        <source>Processing menu</source>
        <translation>Menu elaborazione</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Marca temporale</translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation>Duplica scheda SD</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Velocità di riproduzione</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>Imposta posizione zero</translation>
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
    <name>sarnik::QTopBar</name>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
</context>
</TS>
