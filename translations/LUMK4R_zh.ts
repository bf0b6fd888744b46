<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>BasicSettingPage</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Receiver Type</source>
            <translation>接收机类型</translation>
        </message>
        <message>
            <source>Covention</source>
            <translation>常规接收机</translation>
        </message>
        <message>
            <source>SBUS</source>
            <translation>SBUS</translation>
        </message>
        <message>
            <source>Default Mode</source>
            <translation>默认模式</translation>
        </message>
        <message>
            <source>FPV</source>
            <translation>第一视角</translation>
        </message>
        <message>
            <source>Pan Follow</source>
            <translation>航向跟随</translation>
        </message>
        <message>
            <source>Max Rotation Speed</source>
            <translation>最大转速</translation>
        </message>
        <message>
            <source>Roll</source>
            <translation>横滚</translation>
        </message>
        <message>
            <source>Tilt</source>
            <translation>俯仰</translation>
        </message>
        <message>
            <source>Pan</source>
            <translation>航向</translation>
        </message>
        <message>
            <source>Init Angle</source>
            <translation>初始角度</translation>
        </message>
        <message>
            <source>Angle Limit</source>
            <translation>角度限位</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>最小</translation>
        </message>
        <message>
            <source>Max</source>
            <translation>最大</translation>
        </message>
        <message>
            <source>Motor Torque</source>
            <translation>电机扭矩</translation>
        </message>
        <message>
            <source>RC Mapping</source>
            <translation>遥控映射</translation>
        </message>
        <message>
            <source>TILT</source>
            <translation>俯仰</translation>
        </message>
        <message>
            <source>Rev.</source>
            <translation>反向</translation>
        </message>
        <message>
            <source>MODE</source>
            <translation>模式</translation>
        </message>
        <message>
            <source>PAN</source>
            <translation>航向</translation>
        </message>
        <message>
            <source>Control Mode</source>
            <translation>控制模式</translation>
        </message>
        <message>
            <source>Rate Control</source>
            <translation>速率控制</translation>
        </message>
        <message>
            <source>Angle Control</source>
            <translation>角度控制</translation>
        </message>
        <message>
            <source>UnMapping</source>
            <translation>未映射</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>通道</translation>
        </message>
        <message>
            <source>tilt</source>
            <translation>俯仰</translation>
        </message>
        <message>
            <source>pan</source>
            <translation>航向</translation>
        </message>
        <message>
            <source>The lowest %1 angle (%2) is above the highest (%3): the %1 limits are not sent until the lowest is at most the highest.</source>
            <translation>%1最小角度（%2）大于最大角度（%3）：在最小角度不大于最大角度之前，%1限位不会发送。</translation>
        </message>
        <message>
            <source>%1 is %2 to %3</source>
            <translation>%1的取值范围是 %2 到 %3</translation>
        </message>
    </context>
    <context>
        <name>CalibWarningDialog</name>
        <message>
            <source>Notice</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Are you sure you want to calibrate sensors right now?</source>
            <translation>确定现在要校准传感器吗？</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
    </context>
    <context>
        <name>Commrt</name>
        <message>
            <source>Cannot open %1: %2.</source>
            <translation>无法打开 %1：%2。</translation>
        </message>
        <message>
            <source>The device is reserved for the administrator: ask them to give you access to it (for example with a udev rule), or pick another port.</source>
            <translation>该设备仅供管理员使用：请管理员为您开放访问权限（例如通过 udev 规则），或选择其他端口。</translation>
        </message>
        <message>
            <source>The device belongs to the group "%1" and is reserved for the administrator: ask them to give you access to it (for example with a udev rule), or pick another port.</source>
            <translation>该设备属于用户组“%1”，仅供管理员使用：请管理员为您开放访问权限（例如通过 udev 规则），或选择其他端口。</translation>
        </message>
        <message>
            <source>The device belongs to the group "%1", which you are in, but it does not let the group use it: ask the administrator to give you access to it, or pick another port.</source>
            <translation>该设备属于用户组“%1”，您已在该组中，但该设备不允许该组使用：请管理员为您开放访问权限，或选择其他端口。</translation>
        </message>
        <message>
            <source>You joined the group "%1" after you logged in: log out and in again, then connect.</source>
            <translation>您是在登录之后才加入用户组“%1”的：请注销并重新登录，然后再连接。</translation>
        </message>
        <message>
            <source>The device belongs to the group "%1": join it with "sudo usermod -aG %1 $USER", then log out and in again.</source>
            <translation>该设备属于用户组“%1”：请用“sudo usermod -aG %1 $USER”加入该组，然后注销并重新登录。</translation>
        </message>
        <message>
            <source>process %1</source>
            <translation>进程 %1</translation>
        </message>
        <message>
            <source>%1 (process %2)</source>
            <translation>%1（进程 %2）</translation>
        </message>
        <message>
            <source>ModemManager probes new serial adapters for a modem: wait a few seconds and connect again. To keep it away from this adapter for good, give the adapter a udev rule with ENV{ID_MM_DEVICE_IGNORE}="1".</source>
            <translation>ModemManager 会探测新接入的串口适配器是否为调制解调器：请等待几秒钟后再连接。若要让它永久不再访问此适配器，请为该适配器添加一条含 ENV{ID_MM_DEVICE_IGNORE}="1" 的 udev 规则。</translation>
        </message>
        <message>
            <source>The port is in use by %1.</source>
            <translation>该端口正被 %1 占用。</translation>
        </message>
        <message>
            <source>The port is in use by %1: close that program, then connect again.</source>
            <translation>该端口正被 %1 占用：请关闭该程序，然后再连接。</translation>
        </message>
        <message>
            <source>The port is in use by another program: close it, then connect again.</source>
            <translation>该端口正被其他程序占用：请关闭该程序，然后再连接。</translation>
        </message>
        <message>
            <source>No port is chosen: plug in the gimbal&apos;s adapter, pick its port in the list, then connect.</source>
            <translation>未选择端口：请接上云台的适配器，在列表中选择它的端口，然后再连接。</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a serial port: pick the gimbal&apos;s port in the list, then connect.</source>
            <translation>“%1”不是串口：请在列表中选择云台的端口，然后再连接。</translation>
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
        <message>
            <source>Sensors</source>
            <translation>传感器</translation>
        </message>
        <message>
            <source>Gyroscope(degree/s)</source>
            <translation>陀螺仪(度/秒)</translation>
        </message>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>Z</source>
            <translation>Z</translation>
        </message>
        <message>
            <source>Mod</source>
            <translation>模</translation>
        </message>
        <message>
            <source>Acceleration(m/s^2)</source>
            <translation>加速度(米/秒^2)</translation>
        </message>
        <message>
            <source>Attitude(degree)</source>
            <translation>姿态(度)</translation>
        </message>
        <message>
            <source>Tilt</source>
            <translation>俯仰</translation>
        </message>
        <message>
            <source>Roll</source>
            <translation>横滚</translation>
        </message>
        <message>
            <source>Pan</source>
            <translation>航向</translation>
        </message>
        <message>
            <source>Tools</source>
            <translation>工具</translation>
        </message>
        <message>
            <source>Export Parameters</source>
            <translation>导出参数</translation>
        </message>
        <message>
            <source>Import Parameters</source>
            <translation>导入参数</translation>
        </message>
        <message>
            <source>Calibrate Sensors</source>
            <translation>校准传感器</translation>
        </message>
        <message>
            <source>Calibrate Gimbal Angles</source>
            <translation>校准云台角度</translation>
        </message>
        <message>
            <source>ConfigFile(*.conf)</source>
            <translation>配置文件(*.conf)</translation>
        </message>
        <message>
            <source>Save Config File</source>
            <translation>保存配置文件</translation>
        </message>
        <message>
            <source>The parameters were not saved.</source>
            <translation>参数未保存。</translation>
        </message>
        <message>
            <source>Open Config File</source>
            <translation>打开配置文件</translation>
        </message>
        <message>
            <source>Nothing was imported: the parameters are unchanged.</source>
            <translation>未导入任何内容：参数保持不变。</translation>
        </message>
        <message>
            <source>Cannot write the file %1: %2.</source>
            <translation>无法写入文件 %1：%2。</translation>
        </message>
        <message>
            <source>it could not be saved</source>
            <translation>无法保存</translation>
        </message>
        <message>
            <source>Cannot read the file %1: %2.</source>
            <translation>无法读取文件 %1：%2。</translation>
        </message>
        <message>
            <source>it could not be opened</source>
            <translation>无法打开</translation>
        </message>
        <message>
            <source>The file %1 is not a parameter file: it is not in INI format.</source>
            <translation>文件 %1 不是参数文件：它不是 INI 格式。</translation>
        </message>
        <message>
            <source>The file %1 holds none of the gimbal's parameters.</source>
            <translation>文件 %1 中没有任何云台参数。</translation>
        </message>
        <message>
            <source>Calibrate Sensor Now...</source>
            <translation>正在校准传感器...</translation>
        </message>
        <message>
            <source>Calibrate Gimbal Angles Now...</source>
            <translation>正在校准云台角度...</translation>
        </message>
        <message>
            <source>The file %1 already exists. Do you want to replace it?</source>
            <translation>文件 %1 已存在。要替换它吗？</translation>
        </message>
        <message>
            <source>Not connected</source>
            <translation>云台未连接</translation>
        </message>
        <message>
            <source>%1 is missing</source>
            <translation>缺少 %1</translation>
        </message>
        <message>
            <source>the value "%1" of %2 is not an integer</source>
            <translation>%2 的值“%1”不是整数</translation>
        </message>
        <message>
            <source>the value %1 of %2 lies outside %3 to %4</source>
            <translation>%2 的值 %1 超出了 %3 到 %4 的范围</translation>
        </message>
        <message>
            <source>; </source>
            <translation>；</translation>
        </message>
        <message>
            <source> (and %1 more keys at fault)</source>
            <translation>（另有 %1 个键有误）</translation>
        </message>
        <message>
            <source>No gimbal is connected. An imported file is sent to the gimbal at once: connect the gimbal, then import the file.</source>
            <translation>没有连接云台。导入的文件会立即发送到云台：请先连接云台，再导入文件。</translation>
        </message>
        <message>
            <source>The gimbal's parameters are still being read: import the file again in a moment.</source>
            <translation>正在读取云台参数：请稍后再导入文件。</translation>
        </message>
        <message>
            <source>In the file %1, %2.</source>
            <translation>文件 %1 中：%2。</translation>
        </message>
        <message>
            <source>Live Plots</source>
            <translation>实时曲线</translation>
        </message>
        <message>
            <source>Restore backup…</source>
            <translation>恢复备份…</translation>
        </message>
        <message>
            <source>Restore Backup</source>
            <translation>恢复备份</translation>
        </message>
        <message>
            <source>There is no backup in %1 yet.</source>
            <translation>%1 中还没有备份。</translation>
        </message>
        <message>
            <source>The gimbal&apos;s parameters are backed up before every import and every firmware upgrade.</source>
            <translation>每次导入参数和每次固件升级之前，云台的参数都会自动备份。</translation>
        </message>
        <message>
            <source>Cannot be read</source>
            <translation>无法读取</translation>
        </message>
        <message>
            <source>%1 (%2)</source>
            <translation>%1（%2）</translation>
        </message>
        <message>
            <source>Parameters exported to %1</source>
            <translation>参数已导出到 %1</translation>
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
        <message>
            <source>Not connected</source>
            <translation>云台未连接</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>立即重启</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>帮助</translation>
        </message>
        <message>
            <source>The manual could not be opened: no program on this computer opens PDF files.</source>
            <translation>无法打开用户手册：这台电脑上没有能打开 PDF 文件的程序。</translation>
        </message>
        <message>
            <source>The manual is %1. Install a PDF viewer, or open it with one.</source>
            <translation>用户手册位于 %1。请安装 PDF 阅读器，或用 PDF 阅读器打开它。</translation>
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
            <source>The gimbal is waiting in its boot loader: its firmware is missing or incomplete. Open Info and flash it.</source>
            <translation>云台正在其引导程序中等待：其固件缺失或不完整。请打开“信息”页并刷写固件。</translation>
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
        <message>
            <source>No gimbal answers on %1. Check that the gimbal is switched on, that its cable is plugged in and that %1 is its port. Still waiting for it…</source>
            <translation>%1 上没有云台应答。请检查云台是否已通电、线缆是否插好、%1 是否就是它的端口。仍在等待云台…</translation>
        </message>
        <message>
            <source>Waiting for the gimbal on %1…</source>
            <translation>正在等待 %1 上的云台…</translation>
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
        <message>
            <source>New adapter: %1</source>
            <translation>新适配器：%1</translation>
        </message>
        <message>
            <source>%1, S/N %2 (%3)</source>
            <translation>%1，序列号 %2 (%3)</translation>
        </message>
    </context>
    <context>
        <name>updatesettingpage</name>
        <message>
            <source>Device</source>
            <translation>设备</translation>
        </message>
        <message>
            <source>Device Type:</source>
            <translation>设备类型：</translation>
        </message>
        <message>
            <source>Firmware</source>
            <translation>固件</translation>
        </message>
        <message>
            <source>Current version:</source>
            <translation>当前版本：</translation>
        </message>
        <message>
            <source>Open Firmware</source>
            <translation>打开固件</translation>
        </message>
        <message>
            <source>Start Upgrade</source>
            <translation>开始升级</translation>
        </message>
        <message>
            <source>Software Info</source>
            <translation>软件信息</translation>
        </message>
        <message>
            <source>Software Version:</source>
            <translation>软件版本：</translation>
        </message>
        <message>
            <source>Update Online</source>
            <translation>在线更新</translation>
        </message>
        <message>
            <source>Copyright © VELKO. All rights reserved.</source>
            <translation>版权所有 © VELKO。保留所有权利。</translation>
        </message>
        <message>
            <source>LUM K-4R</source>
            <translation>LUM K-4R</translation>
        </message>
        <message>
            <source>Firmware File(*.syaf2)</source>
            <translation>固件文件(*.syaf2)</translation>
        </message>
        <message>
            <source>Firmware File: </source>
            <translation>固件文件：</translation>
        </message>
        <message>
            <source>Firmware not exist!</source>
            <translation>固件文件不存在！</translation>
        </message>
        <message>
            <source>Port name error! Make sure you have select right port!</source>
            <translation>端口名称错误！请确认已选择正确的端口！</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Upgrade Progress: %1%</source>
            <translation>升级进度：%1%</translation>
        </message>
        <message>
            <source>Cannot read the firmware file %1: %2</source>
            <translation>无法读取固件文件 %1：%2</translation>
        </message>
        <message>
            <source>The firmware file %1 holds no firmware: it has only %2 bytes</source>
            <translation>固件文件 %1 中没有固件：它只有 %2 个字节</translation>
        </message>
        <message>
            <source>The firmware file %1 is not a firmware image: its %2 bytes are not a 4-byte header followed by whole 16-byte blocks</source>
            <translation>固件文件 %1 不是固件映像：它的 %2 个字节不是 4 字节的文件头加上若干完整的 16 字节数据块</translation>
        </message>
        <message>
            <source>Nothing was sent to the gimbal: its firmware is unchanged and it stays connected.</source>
            <translation>没有向云台发送任何数据：云台固件未改变，连接保持不变。</translation>
        </message>
        <message>
            <source>Connecting to the gimbal to read its new firmware...</source>
            <translation>正在连接云台以读取新固件...</translation>
        </message>
        <message>
            <source>The gimbal now runs firmware %1</source>
            <translation>云台当前运行的固件版本为 %1</translation>
        </message>
        <message>
            <source>Flash the firmware file %1 (%2 bytes, %3) into the gimbal?</source>
            <translation>要把固件文件 %1（%2 字节，%3）刷写到云台吗？</translation>
        </message>
        <message>
            <source>The gimbal runs firmware %1 now.</source>
            <translation>云台当前运行的固件版本为 %1。</translation>
        </message>
        <message>
            <source>No gimbal answers on the link, so its firmware version is not known.</source>
            <translation>链路上没有云台应答，因此不知道其固件版本。</translation>
        </message>
        <message>
            <source>Keep the gimbal connected and powered until "Exit" appears: an upgrade cut short leaves it waiting in its boot loader.</source>
            <translation>在出现“退出”之前，请保持云台连接并通电：升级中途中断会使云台停留在引导程序中。</translation>
        </message>
        <message>
            <source>Upgrade Under Way</source>
            <translation>正在升级</translation>
        </message>
        <message>
            <source>A firmware upgrade is under way. Closing the program now stops it, and the gimbal is left waiting in its boot loader until it is upgraded again.
Close the program anyway?</source>
            <translation>固件升级正在进行。现在关闭本软件会中止升级，云台将停留在引导程序中，直到再次升级为止。
仍要关闭本软件吗？</translation>
        </message>
        <message>
            <source>The gimbal&apos;s parameters are still being read, so they cannot be backed up yet: start the upgrade again in a moment.</source>
            <translation>云台的参数仍在读取中，暂时无法备份：请稍后再开始升级。</translation>
        </message>
        <message>
            <source>Boot loader %1</source>
            <translation>引导程序 %1</translation>
        </message>
        <message>
            <source>none</source>
            <translation>无</translation>
        </message>
        <message>
            <source>The gimbal is waiting in its boot loader (version %1): its firmware is missing or incomplete. Open its firmware file and press Start Upgrade.</source>
            <translation>云台正在其引导程序（版本 %1）中等待：其固件缺失或不完整。请打开固件文件并点击“开始升级”。</translation>
        </message>
        <message>
            <source>The gimbal waits in its boot loader (version %1): its firmware is missing or incomplete.</source>
            <translation>云台停留在其引导程序（版本 %1）中：其固件缺失或不完整。</translation>
        </message>
        <message>
            <source>The gimbal is waiting in its boot loader (version %1).</source>
            <translation>云台正停留在引导程序中（版本 %1）。</translation>
        </message>
        <message>
            <source>Updates of LUM K-4R come with the system&apos;s package manager.</source>
            <translation>LUM K-4R 的更新随系统的软件包管理器提供。</translation>
        </message>
        <message>
            <source>The software centre opens at the page of LUM K-4R: update it there.</source>
            <translation>软件中心将打开 LUM K-4R 的页面：请在那里更新。</translation>
        </message>
        <message>
            <source>No software centre is installed: update the package lumk4r with the system&apos;s package manager, for example with &quot;sudo apt update &amp;&amp; sudo apt upgrade&quot;.</source>
            <translation>未安装软件中心：请用系统的软件包管理器更新 lumk4r 软件包，例如运行“sudo apt update &amp;&amp; sudo apt upgrade”。</translation>
        </message>
    </context>
    <context>
        <name>FeedbackWindow</name>
        <message>
            <source>Save Report</source>
            <translation>保存报告</translation>
        </message>
        <message>
            <source>Zip archives (*.zip)</source>
            <translation>Zip 压缩包 (*.zip)</translation>
        </message>
        <message>
            <source>LUM K-4R Feedback</source>
            <translation>LUM K-4R 问题反馈</translation>
        </message>
        <message>
            <source>Describe the problem: what you did, what the gimbal did and what you expected.</source>
            <translation>请描述问题：您做了什么，云台有何反应，您原本期望怎样。</translation>
        </message>
        <message>
            <source>The report holds your description, the program&apos;s and the system&apos;s versions, the serial ports, sys.ini, the newest parameter backups and the program&apos;s log. It is saved as one file on this computer; nothing is sent anywhere.</source>
            <translation>报告包含您的描述、程序和系统的版本、串口、sys.ini、最新的参数备份以及程序日志。报告作为一个文件保存在本机上，不会发送到任何地方。</translation>
        </message>
        <message>
            <source>Save Report…</source>
            <translation>保存报告…</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
        <message>
            <source>The report was not saved to %1: %2.</source>
            <translation>报告未能保存到 %1：%2。</translation>
        </message>
        <message>
            <source>The report is saved in %1. Send this file to support yourself; this program sends nothing.</source>
            <translation>报告已保存在 %1。请您自行将此文件发送给技术支持；本程序不会发送任何内容。</translation>
        </message>
    </context>
    <context>
        <name>LivePlotsWindow</name>
        <message>
            <source>Record Telemetry</source>
            <translation>记录遥测数据</translation>
        </message>
        <message>
            <source>CSV files (*.csv)</source>
            <translation>CSV 文件 (*.csv)</translation>
        </message>
        <message>
            <source>Live Plots</source>
            <translation>实时曲线</translation>
        </message>
        <message>
            <source>Attitude</source>
            <translation>姿态</translation>
        </message>
        <message>
            <source>Angle (degree)</source>
            <translation>角度（度）</translation>
        </message>
        <message>
            <source>Roll</source>
            <translation>横滚</translation>
        </message>
        <message>
            <source>Tilt</source>
            <translation>俯仰</translation>
        </message>
        <message>
            <source>Pan</source>
            <translation>航向</translation>
        </message>
        <message>
            <source>Gyroscope</source>
            <translation>陀螺仪</translation>
        </message>
        <message>
            <source>Rate (degree/s)</source>
            <translation>角速度（度/秒）</translation>
        </message>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>Z</source>
            <translation>Z</translation>
        </message>
        <message>
            <source>RC Inputs</source>
            <translation>遥控输入</translation>
        </message>
        <message>
            <source>Position</source>
            <translation>位置</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>模式</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>暂停</translation>
        </message>
        <message>
            <source>Autoscale</source>
            <translation>自动缩放</translation>
        </message>
        <message>
            <source>Record…</source>
            <translation>记录…</translation>
        </message>
        <message>
            <source>The recording stopped: cannot write %1: %2. The %3 rows recorded before stay in the file.</source>
            <translation>记录已停止：无法写入 %1：%2。之前记录的 %3 行仍保留在文件中。</translation>
        </message>
        <message>
            <source>Resume</source>
            <translation>继续</translation>
        </message>
        <message>
            <source>Cannot record to %1: %2.</source>
            <translation>无法记录到 %1：%2。</translation>
        </message>
        <message>
            <source>Stop Recording</source>
            <translation>停止记录</translation>
        </message>
        <message>
            <source>Recorded %1 rows to %2</source>
            <translation>已记录 %1 行到 %2</translation>
        </message>
        <message>
            <source>Recording to %1: %2 rows</source>
            <translation>正在记录到 %1：%2 行</translation>
        </message>
    </context>
    <context>
        <name>PlotChart</name>
        <message>
            <source>Time (s)</source>
            <translation>时间（秒）</translation>
        </message>
    </context>
    <context>
        <name>BackupStore</name>
        <message>
            <source>the folder %1 cannot be made</source>
            <translation>无法创建文件夹 %1</translation>
        </message>
        <message>
            <source>no free name is left for this second</source>
            <translation>这一秒内已没有可用的文件名</translation>
        </message>
        <message>
            <source>the file %1 could not be written whole</source>
            <translation>文件 %1 未能完整写入</translation>
        </message>
    </context>
    <context>
        <name>ParameterChanges</name>
        <message>
            <source>%1: %2</source>
            <translation>%1：%2</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Reversed</source>
            <translation>反向</translation>
        </message>
        <message>
            <source>No differences</source>
            <translation>没有差异</translation>
        </message>
        <message>
            <source>%1 changed: %2</source>
            <translation>%1 项不同：%2</translation>
        </message>
        <message>
            <source>, </source>
            <translation>、</translation>
        </message>
        <message>
            <source>, …</source>
            <translation>等</translation>
        </message>
    </context>
    <context>
        <name>ImportPreviewDialog</name>
        <message>
            <source>Show unchanged parameters</source>
            <translation>显示未改变的参数</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>应用</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Import Parameters</source>
            <translation>导入参数</translation>
        </message>
        <message>
            <source>The file %1 holds the values the gimbal has now.</source>
            <translation>文件 %1 中的数值与云台当前的数值相同。</translation>
        </message>
        <message>
            <source>The file %1 changes %2 of the gimbal&apos;s %3 parameters:</source>
            <translation>文件 %1 将改变云台 %3 个参数中的 %2 个：</translation>
        </message>
        <message>
            <source>Parameter</source>
            <translation>参数</translation>
        </message>
        <message>
            <source>Current value</source>
            <translation>当前值</translation>
        </message>
        <message>
            <source>New value</source>
            <translation>新值</translation>
        </message>
    </context>
    <context>
        <name>RestoreBackupDialog</name>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Restore Backup</source>
            <translation>恢复备份</translation>
        </message>
        <message>
            <source>The gimbal&apos;s parameters are backed up before every import and every firmware upgrade. Choose the backup to restore:</source>
            <translation>每次导入参数和每次固件升级之前，云台的参数都会自动备份。请选择要恢复的备份：</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日期</translation>
        </message>
        <message>
            <source>Firmware</source>
            <translation>固件</translation>
        </message>
        <message>
            <source>Differences from the current values</source>
            <translation>与当前数值的差异</translation>
        </message>
    </context>
    <context>
        <name>UpgradeRunTracker</name>
        <message>
            <source>Exit</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>%1 open OK</source>
            <translation>%1 打开成功</translation>
        </message>
        <message>
            <source>%1 open error</source>
            <translation>%1 打开失败</translation>
        </message>
        <message>
            <source>Version Error</source>
            <translation>版本错误</translation>
        </message>
        <message>
            <source>Send Check Error</source>
            <translation>发送校验错误</translation>
        </message>
        <message>
            <source>Recv Check Error</source>
            <translation>接收校验错误</translation>
        </message>
        <message>
            <source>File Error</source>
            <translation>文件错误</translation>
        </message>
        <message>
            <source>File open OK</source>
            <translation>文件打开成功</translation>
        </message>
        <message>
            <source>File Open Error</source>
            <translation>文件打开失败</translation>
        </message>
        <message>
            <source>Erase Error</source>
            <translation>擦除错误</translation>
        </message>
        <message>
            <source>File Size Error</source>
            <translation>文件大小错误</translation>
        </message>
        <message>
            <source>Length Error</source>
            <translation>长度错误</translation>
        </message>
        <message>
            <source>Upgrading now, please wait...</source>
            <translation>正在升级，请稍候...</translation>
        </message>
        <message>
            <source>Upgraded OK</source>
            <translation>升级成功</translation>
        </message>
        <message>
            <source>Address Error</source>
            <translation>地址错误</translation>
        </message>
        <message>
            <source>Flash Error</source>
            <translation>烧写错误</translation>
        </message>
        <message>
            <source>Head Error</source>
            <translation>程序头错误</translation>
        </message>
        <message>
            <source>Go to App Error</source>
            <translation>跳转应用程序错误</translation>
        </message>
        <message>
            <source>Device Error, please check module connection</source>
            <translation>设备错误，请检查模块连接</translation>
        </message>
        <message>
            <source>State Error</source>
            <translation>状态错误</translation>
        </message>
        <message>
            <source>Firmware written; the gimbal did not confirm that it started — power it off and on</source>
            <translation>固件已写入；云台未确认已启动——请将其断电后重新上电</translation>
        </message>
        <message>
            <source>The gimbal stopped answering</source>
            <translation>云台停止应答</translation>
        </message>
        <message>
            <source>The upgrade was cancelled</source>
            <translation>升级已取消</translation>
        </message>
        <message>
            <source>The connection through %1 was lost</source>
            <translation>通过 %1 的连接已断开</translation>
        </message>
        <message>
            <source>The boot loader refused this image: the file may be for another device. Choose the firmware made for the LUM K-4R.</source>
            <translation>引导程序拒绝了此映像：该文件可能是其他设备的固件。请选择 LUM K-4R 专用的固件。</translation>
        </message>
        <message>
            <source>The upgrade made no headway for %1 s and was cancelled</source>
            <translation>升级已有 %1 秒没有进展，已被取消</translation>
        </message>
        <message>
            <source>Check that the gimbal is powered and that the cable and the USB adapter between the computer and the gimbal are plugged in.</source>
            <translation>请检查云台是否已上电，以及电脑与云台之间的数据线和 USB 转接器是否插好。</translation>
        </message>
        <message>
            <source>No boot loader answered on %1. Check that the gimbal is powered and its cable plugged in; if it still does not answer, start the upgrade again and switch the gimbal off and on while the upgrade waits for it.</source>
            <translation>%1 上没有引导程序应答。请检查云台是否已上电、数据线是否插好；如果仍然没有应答，请重新开始升级，并在升级等待云台时将云台断电后重新上电。</translation>
        </message>
        <message>
            <source>Check that %1 is the gimbal&apos;s port, that the gimbal&apos;s cable is plugged in and that no other program uses the port.</source>
            <translation>请检查 %1 是否为云台的端口、云台的数据线是否插好，以及是否有其他程序正在使用该端口。</translation>
        </message>
        <message>
            <source>The gimbal&apos;s boot loader is not of the version this program flashes through, so this program cannot upgrade it.</source>
            <translation>云台引导程序的版本不是本软件升级所用的版本，因此本软件无法升级该云台。</translation>
        </message>
        <message>
            <source>The file is not a whole firmware image: choose the firmware file made for the LUM K-4R.</source>
            <translation>该文件不是完整的固件映像：请选择 LUM K-4R 专用的固件文件。</translation>
        </message>
        <message>
            <source>Check that the firmware file is still there and may be read, then choose it again.</source>
            <translation>请检查固件文件是否仍然存在且可以读取，然后重新选择。</translation>
        </message>
        <message>
            <source>The image has %1 bytes; the gimbal takes images of at most %2 bytes. Choose the firmware file made for the LUM K-4R.</source>
            <translation>该映像有 %1 字节；云台最多只能接受 %2 字节的映像。请选择 LUM K-4R 专用的固件文件。</translation>
        </message>
        <message>
            <source>The gimbal&apos;s firmware has not been changed and the gimbal still runs it: connect again to use it as before, or start the upgrade again.</source>
            <translation>云台固件没有改动，云台仍在运行原固件：重新连接即可照常使用，或重新开始升级。</translation>
        </message>
        <message>
            <source>The gimbal&apos;s firmware has not been changed, but the gimbal now waits in its boot loader, so connecting finds only the boot loader. Switch the gimbal off and on to start its firmware, then connect again.</source>
            <translation>云台固件没有改动，但云台现在停留在引导程序中，连接时只能找到引导程序。请将云台断电后重新上电以启动其固件，然后重新连接。</translation>
        </message>
        <message>
            <source>The gimbal still has no whole firmware and waits in its boot loader. Start the upgrade again with the firmware made for it; if the boot loader does not answer, switch the gimbal off and on first.</source>
            <translation>云台仍然没有完整的固件，停留在引导程序中。请用云台专用的固件重新开始升级；如果引导程序没有应答，请先将云台断电后重新上电。</translation>
        </message>
        <message>
            <source>The old firmware is erased and the new one only partly written: the gimbal waits in its boot loader and works again only once it is upgraded. Start the upgrade again; if the boot loader does not answer, switch the gimbal off and on first.</source>
            <translation>旧固件已被擦除，新固件只写入了一部分：云台停留在引导程序中，升级完成后才能重新工作。请重新开始升级；如果引导程序没有应答，请先将云台断电后重新上电。</translation>
        </message>
        <message>
            <source>The new firmware is written but the gimbal has not started it. Switch the gimbal off and on to start it, then connect again; if it does not start, upgrade again.</source>
            <translation>新固件已写入，但云台尚未启动它。请将云台断电后重新上电以启动新固件，然后重新连接；如果仍不启动，请重新升级。</translation>
        </message>
    </context>
    <context>
        <name>BackupBeforeChange</name>
        <message>
            <source>The gimbal&apos;s parameters could not be backed up in %1: %2.</source>
            <translation>无法将云台的参数备份到 %1：%2。</translation>
        </message>
    </context>
</TS>
