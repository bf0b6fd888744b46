<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BasicSettingPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Covention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SBUS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan Follow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Rotation Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Init Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle Limit</source>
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
        <source>Motor Torque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC Mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TILT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rev.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnMapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tilt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lowest %1 angle (%2) is above the highest (%3): the %1 limits are not sent until the lowest is at most the highest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibWarningDialog</name>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to calibrate sensors right now?</source>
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
    <name>Commrt</name>
    <message>
        <source>The device is reserved for the administrator: ask them to give you access to it (for example with a udev rule), or pick another port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device belongs to the group &quot;%1&quot; and is reserved for the administrator: ask them to give you access to it (for example with a udev rule), or pick another port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device belongs to the group &quot;%1&quot;, which you are in, but it does not let the group use it: ask the administrator to give you access to it, or pick another port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You joined the group &quot;%1&quot; after you logged in: log out and in again, then connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device belongs to the group &quot;%1&quot;: join it with &quot;sudo usermod -aG %1 $USER&quot;, then log out and in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>process %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModemManager probes new serial adapters for a modem: wait a few seconds and connect again. To keep it away from this adapter for good, give the adapter a udev rule with ENV{ID_MM_DEVICE_IGNORE}=&quot;1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port is in use by %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port is in use by %1: close that program, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port is in use by another program: close it, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port is chosen: plug in the gimbal&apos;s adapter, pick its port in the list, then connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a serial port: pick the gimbal&apos;s port in the list, then connect.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedbackWindow</name>
    <message>
        <source>Save Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zip archives (*.zip)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUM K-4R Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Describe the problem: what you did, what the gimbal did and what you expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report holds your description, the program&apos;s and the system&apos;s versions, the serial ports, sys.ini, the newest parameter backups and the program&apos;s log. It is saved as one file on this computer; nothing is sent anywhere.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Report…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report was not saved to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report is saved in %1. Send this file to support yourself; this program sends nothing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LivePlotsWindow</name>
    <message>
        <source>Record Telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Plots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle (degree)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate (degree/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autoscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording stopped: cannot write %1: %2. The %3 rows recorded before stay in the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot record to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded %1 rows to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording to %1: %2 rows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlotChart</name>
    <message>
        <source>Time (s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SiblingFiles</name>
    <message>
        <source>%1 is not installed beside the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolSettingPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyroscope(degree/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration(m/s^2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude(degree)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Gimbal Angles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ConfigFile(*.conf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parameters were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Config File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported: the parameters are unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is not a parameter file: it is not in INI format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 holds none of the gimbal&apos;s parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Sensor Now...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Gimbal Angles Now...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 already exists. Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; of %2 is not an integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the value %1 of %2 lies outside %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (and %1 more keys at fault)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No gimbal is connected. An imported file is sent to the gimbal at once: connect the gimbal, then import the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s parameters are still being read: import the file again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the file %1, %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Plots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no backup in %1 yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s parameters are backed up before every import and every firmware upgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters exported to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mainWidget</name>
    <message>
        <source>The manual %1 is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color = &apos;black&apos;&gt;Please restart the application!&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write flash now...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The manual could not be opened: no program on this computer opens PDF files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The manual is %1. Install a PDF viewer, or open it with one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>statusWidget</name>
    <message>
        <source>Gimbal Run CMD Uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal Stop CMD Uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters Saved OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angles Calibrated OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors Calibrated OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal Run CMD Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal Stop CMD Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Flash CMD Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angles Calibrated Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Calib CMD Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Parameters Uploading...&lt;/font&gt;&lt;/h6&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters Uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal is waiting in its boot loader: its firmware is missing or incomplete. Open Info and flash it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal State : Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal State : Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal State : Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal State : UnusualStop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No gimbal answers on %1. Check that the gimbal is switched on, that its cable is plugged in and that %1 is its port. Still waiting for it…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the gimbal on %1…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>titleWidget</name>
    <message>
        <source>    LUM K-4R  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>toolWidget</name>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Flash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New adapter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, S/N %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>updatesettingpage</name>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © VELKO. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUM K-4R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware File(*.syaf2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware File: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware not exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port name error! Make sure you have select right port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Progress: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the firmware file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware file %1 holds no firmware: it has only %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware file %1 is not a firmware image: its %2 bytes are not a 4-byte header followed by whole 16-byte blocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent to the gimbal: its firmware is unchanged and it stays connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to the gimbal to read its new firmware...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal now runs firmware %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash the firmware file %1 (%2 bytes, %3) into the gimbal?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal runs firmware %1 now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No gimbal answers on the link, so its firmware version is not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the gimbal connected and powered until &quot;Exit&quot; appears: an upgrade cut short leaves it waiting in its boot loader.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Under Way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A firmware upgrade is under way. Closing the program now stops it, and the gimbal is left waiting in its boot loader until it is upgraded again.
Close the program anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s parameters are still being read, so they cannot be backed up yet: start the upgrade again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot loader %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal is waiting in its boot loader (version %1): its firmware is missing or incomplete. Open its firmware file and press Start Upgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal waits in its boot loader (version %1): its firmware is missing or incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal is waiting in its boot loader (version %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates of LUM K-4R come with the system&apos;s package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The software centre opens at the page of LUM K-4R: update it there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No software centre is installed: update the package lumk4r with the system&apos;s package manager, for example with &quot;sudo apt update &amp;&amp; sudo apt upgrade&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no free name is left for this second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file %1 could not be written whole</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterChanges</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportPreviewDialog</name>
    <message>
        <source>Show unchanged parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 holds the values the gimbal has now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 changes %2 of the gimbal&apos;s %3 parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RestoreBackupDialog</name>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s parameters are backed up before every import and every firmware upgrade. Choose the backup to restore:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Differences from the current values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradeRunTracker</name>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 open OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 open error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Check Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recv Check Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File open OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Open Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Size Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading now, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgraded OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to App Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Error, please check module connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware written; the gimbal did not confirm that it started — power it off and on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection through %1 was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The boot loader refused this image: the file may be for another device. Choose the firmware made for the LUM K-4R.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade made no headway for %1 s and was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the gimbal is powered and that the cable and the USB adapter between the computer and the gimbal are plugged in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No boot loader answered on %1. Check that the gimbal is powered and its cable plugged in; if it still does not answer, start the upgrade again and switch the gimbal off and on while the upgrade waits for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that %1 is the gimbal&apos;s port, that the gimbal&apos;s cable is plugged in and that no other program uses the port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s boot loader is not of the version this program flashes through, so this program cannot upgrade it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a whole firmware image: choose the firmware file made for the LUM K-4R.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the firmware file is still there and may be read, then choose it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image has %1 bytes; the gimbal takes images of at most %2 bytes. Choose the firmware file made for the LUM K-4R.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s firmware has not been changed and the gimbal still runs it: connect again to use it as before, or start the upgrade again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal&apos;s firmware has not been changed, but the gimbal now waits in its boot loader, so connecting finds only the boot loader. Switch the gimbal off and on to start its firmware, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gimbal still has no whole firmware and waits in its boot loader. Start the upgrade again with the firmware made for it; if the boot loader does not answer, switch the gimbal off and on first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The old firmware is erased and the new one only partly written: the gimbal waits in its boot loader and works again only once it is upgraded. Start the upgrade again; if the boot loader does not answer, switch the gimbal off and on first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new firmware is written but the gimbal has not started it. Switch the gimbal off and on to start it, then connect again; if it does not start, upgrade again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupBeforeChange</name>
    <message>
        <source>The gimbal&apos;s parameters could not be backed up in %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
