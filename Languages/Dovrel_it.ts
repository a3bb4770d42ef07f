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
    <name>DeviceDlg</name>
    <message>
        <source>Video Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera List:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to video capture channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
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
    <name>MainWindow</name>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving to SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images in memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving to SD-card segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving raw to computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving images to computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading from SD-card segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error saving to SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading from SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dovrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD-Card will be formatted and all images erased. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Lynhub has been detected. Please select one of the options below.
- Click &apos;Yes&apos; to use it as timing master.
- Click &apos;No&apos; to use it as passive hub.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing cameras
Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1fps %2º Time: %3s (%4s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In: %1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out: %1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring... Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Dovrel to change language.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cur Frm %1 (%2s) Spd:%3</source>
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
    <name>OptionsDlg</name>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Lynhub:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show camera temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Server Controller Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CyanView GWY Controller Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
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
    <name>QBtnToolbar</name>
    <message>
        <source>Enumerate Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Capture Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Video Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD-Card</source>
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
    <name>QCfgColorWidget</name>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set White Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgLensWidget</name>
    <message>
        <source>Lens</source>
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
    <name>QCfgLutWidget</name>
    <message>
        <source>Default</source>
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
        <source>User LUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset User LUT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgMTAEWidget</name>
    <message>
        <source>Average Intensity change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Intensity increase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Intensity decrease</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MT/AE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Darker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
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
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgOptWidget</name>
    <message>
        <source>60 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25 hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SDI playback
and Rearm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SDI Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SDI Overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SDI only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After acquisition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TNK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deflicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgPnt2Widget</name>
    <message>
        <source>Sharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgPntWidget</name>
    <message>
        <source>Paint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgRecWidget</name>
    <message>
        <source>Fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCfgSInWidget</name>
    <message>
        <source>Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region of Interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lynhub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected Lynhub s/n: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lynhub Synchronized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master/Slave Synchronized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase</source>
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
    <name>QConfigSelToolbar</name>
    <message>
        <source>Record parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Balance/Gain/Pedestal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look Up Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI/Synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lens control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QInfoDlg</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Information</source>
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
        <source>DDR Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD/SD-Card Size</source>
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
</context>
<context>
    <name>QPlaybackBar</name>
    <message>
        <source>First frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct/Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSaveBtnToolbar</name>
    <message>
        <source>Download raw images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download compressed images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save images to SDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save images to SSD/SD-card</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSelToolbar</name>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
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
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SDCardDlg</name>
    <message>
        <source>&lt;p&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;Tot: %1 MB - Available: %2 MB (%3%)&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSD/SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase thumbnails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoCaptureDlg</name>
    <message>
        <source>Video Capture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dovrel::CamLabel</name>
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
</TS>
