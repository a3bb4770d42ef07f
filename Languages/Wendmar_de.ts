<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CamInfoDlg</name>
    <message>
        <source>Camera Information</source>
        <translation>Kamerainformationen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <source>Firmware Versions</source>
        <translation>Firmware-Versionen</translation>
    </message>
    <message>
        <source>Camera Protocol</source>
        <translation>Kameraprotokoll</translation>
    </message>
    <message>
        <source>Camera IP Address</source>
        <translation>IP-Adresse der Kamera</translation>
    </message>
    <message>
        <source>Camera Subnet Mask</source>
        <translation>Subnetzmaske der Kamera</translation>
    </message>
    <message>
        <source>Camera MAC Address</source>
        <translation>MAC-Adresse der Kamera</translation>
    </message>
    <message>
        <source>Network Adp IP Address</source>
        <translation>IP-Adresse des Netzwerkadapters</translation>
    </message>
    <message>
        <source>Network Adp Subnet Mask</source>
        <translation>Subnetzmaske des Netzwerkadapters</translation>
    </message>
    <message>
        <source>Network Adp MTU</source>
        <translation>MTU des Netzwerkadapters</translation>
    </message>
</context>
<context>
    <name>IPEditDlg</name>
    <message>
        <source>Edit IP Address</source>
        <translation>IP-Adresse bearbeiten</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Subnet mask:</source>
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
    <name>MainWindow</name>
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
        <source>Jumbo datagram size is enabled on network adapter and disabled on cameras. Cameras may not work properly.</source>
        <translation>Jumbo-Datagramme sind am Netzwerkadapter aktiviert und an den Kameras deaktiviert. Die Kameras arbeiten möglicherweise nicht richtig.</translation>
    </message>
    <message>
        <source>Jumbo datagram size is disabled on network adapter and enabled on cameras. Cameras may not work properly.</source>
        <translation>Jumbo-Datagramme sind am Netzwerkadapter deaktiviert und an den Kameras aktiviert. Die Kameras arbeiten möglicherweise nicht richtig.</translation>
    </message>
    <message>
        <source>More than one camera have the same IP address. Right click and select &apos;Edit IP Address...&apos; to change IP address.</source>
        <translation>Mehrere Kameras haben dieselbe IP-Adresse. Klicken Sie mit der rechten Maustaste und wählen Sie &apos;IP-Adresse bearbeiten...&apos;, um die IP-Adresse zu ändern.</translation>
    </message>
    <message>
        <source>More than one camera have the same MAC address.</source>
        <translation>Mehrere Kameras haben dieselbe MAC-Adresse.</translation>
    </message>
    <message>
        <source>More than one camera have the same Serial Number.</source>
        <translation>Mehrere Kameras haben dieselbe Seriennummer.</translation>
    </message>
    <message>
        <source>KXV Camera Monitor</source>
        <translation>KXV Kameramonitor</translation>
    </message>
    <message>
        <source>&lt;b&gt;Network:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Netzwerk:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Datagram size:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Datagrammgröße:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Network preferences...</source>
        <translation>Netzwerkeinstellungen...</translation>
    </message>
    <message>
        <source>Update List</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Alle Adapter</translation>
    </message>
    <message>
        <source>Edit IP Address...</source>
        <translation>IP-Adresse bearbeiten...</translation>
    </message>
    <message>
        <source>Camera Info...</source>
        <translation>Kamerainformationen...</translation>
    </message>
    <message>
        <source>No network settings program was found. Please change the network settings with the tools of your desktop.</source>
        <translation>Es wurde kein Programm für die Netzwerkeinstellungen gefunden. Bitte ändern Sie die Netzwerkeinstellungen mit den Werkzeugen Ihrer Arbeitsumgebung.</translation>
    </message>
</context>
<context>
    <name>UdpCamManager</name>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Waiting for trigger</source>
        <translation>Warten auf Trigger</translation>
    </message>
    <message>
        <source>Recording post-trigger</source>
        <translation>Aufnahme Post-Trigger</translation>
    </message>
    <message>
        <source>Images in memory</source>
        <translation>Bilder im Speicher</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>SD/SSD Transfer</source>
        <translation>SD/SSD-Übertragung</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
</context>
</TS>
