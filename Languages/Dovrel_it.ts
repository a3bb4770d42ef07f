<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="45"/>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="46"/>
        <source>Detached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="47"/>
        <location filename="../dovrel/MainWindow.cpp" line="48"/>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="49"/>
        <source>Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="50"/>
        <source>Recording Post-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="51"/>
        <source>Saving to SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="52"/>
        <source>Images in memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="53"/>
        <source>Playback images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="54"/>
        <source>Saving to SD-card segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="55"/>
        <source>Saving raw to computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="56"/>
        <source>Saving images to computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="57"/>
        <source>Loading from SD-card segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="59"/>
        <source>Error saving to SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="60"/>
        <source>Error loading from SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="152"/>
        <source>Configuration pages are not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="361"/>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="361"/>
        <source>Slave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindow.cpp" line="405"/>
        <source>Dovrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowCameras.cpp" line="65"/>
        <source>SD-Card will be formatted and all images erased. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowCameras.cpp" line="95"/>
        <source>A Lynhub has been detected. Please select one of the options below.
- Click &apos;Yes&apos; to use it as timing master.
- Click &apos;No&apos; to use it as passive hub.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowCameras.cpp" line="100"/>
        <source>Initializing cameras
Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowPlayback.cpp" line="205"/>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowPlayback.cpp" line="360"/>
        <source>%1fps %2º Time: %3s (%4s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowPlayback.cpp" line="375"/>
        <source>In: %1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/MainWindowPlayback.cpp" line="376"/>
        <source>Out: %1s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QBtnToolbar</name>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="15"/>
        <source>Enumerate Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="17"/>
        <source>General options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="19"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="22"/>
        <source>Trigger!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="28"/>
        <source>Video Capture Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="31"/>
        <source>Toggle Video Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="123"/>
        <source>SSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QBtnToolbar.cpp" line="123"/>
        <source>SD-Card</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QConfigSelToolbar</name>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="17"/>
        <source>Record parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="18"/>
        <source>Paint 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="19"/>
        <source>Paint 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="20"/>
        <source>White Balance/Gain/Pedestal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="21"/>
        <source>Look Up Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="22"/>
        <source>Motion Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="23"/>
        <source>Auto Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="24"/>
        <source>ROI/Synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="25"/>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QConfigSelToolbar.cpp" line="26"/>
        <source>Lens control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPlaybackBar</name>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="20"/>
        <source>First frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="21"/>
        <source>Previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="22"/>
        <source>Rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="23"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="24"/>
        <source>Fast forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="25"/>
        <source>Next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="26"/>
        <source>Latest frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="55"/>
        <source>Direct/Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="63"/>
        <source>Playback speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="219"/>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QPlaybackBar.cpp" line="220"/>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSaveBtnToolbar</name>
    <message>
        <location filename="../dovrel/QSaveBtnToolbar.cpp" line="22"/>
        <source>Download raw images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QSaveBtnToolbar.cpp" line="24"/>
        <source>Download compressed images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QSaveBtnToolbar.cpp" line="25"/>
        <source>Save images to SDI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QSaveBtnToolbar.cpp" line="27"/>
        <source>Save images to SSD/SD-card</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSelToolbar</name>
    <message>
        <location filename="../dovrel/QSelToolbar.cpp" line="22"/>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/QSelToolbar.cpp" line="23"/>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dovrel::CamLabel</name>
    <message>
        <location filename="../dovrel/CamLabel.cpp" line="141"/>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/CamLabel.cpp" line="141"/>
        <source>Monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dovrel/CamLabel.cpp" line="147"/>
        <source>Invalid IP Address!!!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
