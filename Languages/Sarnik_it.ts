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
    <name>InfoDlg</name>
    <message>
        <source>%1 s (%2 images)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (3D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No raw or image file detected. Click Browse to select a different folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete the RAW file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create the images folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the Raw file and remove it from the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the Image sequence and remove it from the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To delete a file, drag the icon of the file and drop it to this Recycle Bin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open image sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image sequence has been successfully converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete the image sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image sequence has been successfully saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequence parameters have changed. Save changes to file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to duplicate SD-card. Not enough disk space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to duplicate SD-Card. Read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD-card duplication has been aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD-card has been successfully duplicated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No segments in SD-card. Connect a different SD-card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening SD-card. Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Sarnik to change options.</source>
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
        <source>Sarnik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items (%2 to %3 of %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (BROC:%4 Pos: %5 Time: %6 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Image %2 of %3 (Pos: %4 Time: %5 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving image %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Files (*.dat)</source>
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
    <name>OverlayMacroList</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Time</source>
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
    <message>
        <source>Pixel depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value 4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersDlg</name>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select View:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Camera </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor gain:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-trigger:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Image </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpen Threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gaussian:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Color </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WB Target Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Gain&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Pedestal&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Gamma </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> LUT </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 1.4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 1.8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REC 709</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BT 2020</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset User LUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 3D View </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlaced A/B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlaced B/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaglyph A/B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaglyph B/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superposed A/B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superposed B/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A over B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B over A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by side A-B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by side B-A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WB Target On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bit (%2)</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>150%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>75%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished"></translation>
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
    <name>RawBatchWnd</name>
    <message>
        <source>Raw Conversion Batch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RAW acquisitions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert clipped sequences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open RAW file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The conversion procedure has been aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to convert the RAW sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort the conversion?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sarnik is converting files. Wait until the conversion is done or abort the conversion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw files have been successfully converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Images Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisitions to convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting sequence %v of %m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting frame %v of %m (%p%)</source>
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
    <name>RoiEditDlg</name>
    <message>
        <source>Region of Interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveImgDlg</name>
    <message>
        <source>Save Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Fps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region of Interest:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1920x1080</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit ROI...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Indexes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete after conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print time stamp on images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale to original size (3D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SdDuplicator</name>
    <message>
        <source>Saving block %v of %m (%p%)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Preferences</source>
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
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Render images with OpenGL:</source>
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
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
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
    <name>main</name>
    <message>
        <source>Enter raw file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>sarnik::QOptWidget</name>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RAW Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images / Clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removable SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>sarnik::QSysBtnToolbar</name>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set zero position</source>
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
    <name>sarnik::QTopBar</name>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
