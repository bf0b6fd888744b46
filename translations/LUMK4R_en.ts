<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BasicSettingPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Commrt</name>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port belongs to the group &quot;%1&quot;: join it with &quot;sudo usermod -aG %1 $USER&quot;, then log out and in again.</source>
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
</context>
<context>
    <name>updatesettingpage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
