<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BasicSettingPage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>Commrt</name>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>无法打开 %1：%2。</translation>
    </message>
    <message>
        <source>The port belongs to the group "%1": join it with "sudo usermod -aG %1 $USER", then log out and in again.</source>
        <translation>该端口属于用户组“%1”：请用“sudo usermod -aG %1 $USER”加入该组，然后注销并重新登录。</translation>
    </message>
</context>
<context>
    <name>SiblingFiles</name>
    <message>
        <source>%1 is not installed beside the program.</source>
        <translation>程序目录中没有安装 %1。</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
</context>
<context>
    <name>ToolSettingPage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>mainWidget</name>
    <message>
        <source>The manual %1 is not installed.</source>
        <translation>没有安装用户手册 %1。</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>&lt;font color = 'black'&gt;Please restart the application!&lt;/font&gt;</source>
        <translation>&lt;font color = 'black'&gt;请重启应用程序!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Write flash now...</source>
        <translation>正在写入闪存...</translation>
    </message>
</context>
<context>
    <name>statusWidget</name>
    <message>
        <source>Gimbal Run CMD Uploaded</source>
        <translation>云台运行命令已上传</translation>
    </message>
    <message>
        <source>Gimbal Stop CMD Uploaded</source>
        <translation>云台停止命令已上传</translation>
    </message>
    <message>
        <source>Parameters Saved OK</source>
        <translation>参数保存成功</translation>
    </message>
    <message>
        <source>Angles Calibrated OK</source>
        <translation>角度校准成功</translation>
    </message>
    <message>
        <source>Sensors Calibrated OK</source>
        <translation>传感器校准成功</translation>
    </message>
    <message>
        <source>Gimbal Run CMD Error</source>
        <translation>云台运行命令错误</translation>
    </message>
    <message>
        <source>Gimbal Stop CMD Error</source>
        <translation>云台停止命令错误</translation>
    </message>
    <message>
        <source>Save Flash CMD Error</source>
        <translation>保存闪存命令错误</translation>
    </message>
    <message>
        <source>Angles Calibrated Error</source>
        <translation>角度校准错误</translation>
    </message>
    <message>
        <source>Sensor Calib CMD Error</source>
        <translation>传感器校准命令错误</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Parameters Uploading...&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;参数上传中...&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>Parameters Uploaded</source>
        <translation>参数已上传</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Unconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Gimbal State : Stop</source>
        <translation>云台状态：停止</translation>
    </message>
    <message>
        <source>Gimbal State : Pause</source>
        <translation>云台状态：暂停</translation>
    </message>
    <message>
        <source>Gimbal State : Run</source>
        <translation>云台状态：运行</translation>
    </message>
    <message>
        <source>Gimbal State : UnusualStop</source>
        <translation>云台状态：异常停止</translation>
    </message>
</context>
<context>
    <name>titleWidget</name>
    <message>
        <source>    LUM K-4R  </source>
        <translation>    LUM K-4R  </translation>
    </message>
    <message>
        <source> Language</source>
        <translation> 语言</translation>
    </message>
    <message>
        <source>Help </source>
        <translation>帮助 </translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>toolWidget</name>
    <message>
        <source>Basic</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Run Gimbal</source>
        <translation>运行云台</translation>
    </message>
    <message>
        <source>Stop Gimbal</source>
        <translation>停止云台</translation>
    </message>
    <message>
        <source>Write Flash</source>
        <translation>写入闪存</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
</context>
<context>
    <name>updatesettingpage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
</TS>