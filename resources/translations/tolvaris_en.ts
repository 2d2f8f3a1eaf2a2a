<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
    <context>
        <name>AboutDialog</name>
        <message>
            <source>版本 </source>
            <translation>Version </translation>
        </message>
        <message>
            <source>Velqor 医疗科技有限公司</source>
            <translation>Velqor Medical Technology Co., Ltd.</translation>
        </message>
        <message>
            <source>公司地址</source>
            <translation>Address</translation>
        </message>
        <message>
            <source>：</source>
            <translation>: </translation>
        </message>
        <message>
            <source>Ravelle 科技园 8 号</source>
            <translation>8 Ravelle Science Park</translation>
        </message>
        <message>
            <source>售后电话:400-000-0000</source>
            <translation>Service hotline: 400-000-0000</translation>
        </message>
        <message>
            <source>服务邮箱:service@velqor.example</source>
            <translation>E-mail: service@velqor.example</translation>
        </message>
        <message>
            <source>更新软件</source>
            <translation>Update software</translation>
        </message>
        <message>
            <source>《隐私政策》</source>
            <translation>Privacy Policy</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>已经是最新程序</source>
            <translation>This is already the latest version.</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Update successful. The installer will start when the program closes.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Update failed.</translation>
        </message>
    </context>
    <context>
        <name>AccessInterface</name>
        <message>
            <source>肝功肾功生化九项检测冻干试剂盒</source>
            <translation>Liver &amp; Kidney Function 9-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>肝功生化八项检测冻干试剂盒</source>
            <translation>Liver Function 8-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>肾功生化七项检测冻干试剂盒</source>
            <translation>Kidney Function 7-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>电解质七项检测冻干试剂盒</source>
            <translation>Electrolyte 7-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>演示专用试剂盒</source>
            <translation>Demonstration Reagent Kit</translation>
        </message>
        <message>
            <source>心肌酶五项检测冻干试剂盒</source>
            <translation>Cardiac Enzyme 5-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>糖脂生化五项检测冻干试剂盒</source>
            <translation>Glucose &amp; Lipid 5-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合I生化十一项检测冻干试剂盒</source>
            <translation>General Chemistry I 11-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合II生化八项检测冻干试剂盒</source>
            <translation>General Chemistry II 8-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>临床急诊检测冻干试剂盒</source>
            <translation>Emergency Panel Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合I生化十三项冻干试剂盒</source>
            <translation>General Chemistry I 13-Test Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>糖脂同型半胱氨酸检查</source>
            <translation>Glucose, Lipid &amp; Homocysteine Panel</translation>
        </message>
        <message>
            <source>肝功肾功检测冻干试剂盒</source>
            <translation>Liver &amp; Kidney Function Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>肝功检测冻干试剂盒</source>
            <translation>Liver Function Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>肾功检测冻干试剂盒</source>
            <translation>Kidney Function Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>电解质检测冻干试剂盒</source>
            <translation>Electrolyte Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>心肌酶检测冻干试剂盒</source>
            <translation>Cardiac Enzyme Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>糖脂检测冻干试剂盒</source>
            <translation>Glucose &amp; Lipid Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合I检测冻干试剂盒</source>
            <translation>General Chemistry I Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合II检测冻干试剂盒</source>
            <translation>General Chemistry II Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>新临床急诊检测冻干试剂盒</source>
            <translation>New Emergency Panel Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>临床急诊Ⅱ检测冻干试剂盒</source>
            <translation>Emergency Panel II Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合Ⅳ检测冻干试剂盒</source>
            <translation>General Chemistry IV Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合III检测冻干试剂盒</source>
            <translation>General Chemistry III Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>血氨检测冻干试剂盒</source>
            <translation>Blood Ammonia Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>综合V检测冻干试剂盒</source>
            <translation>General Chemistry V Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>CMP检测冻干试剂盒</source>
            <translation>CMP Lyophilized Reagent Kit</translation>
        </message>
        <message>
            <source>黄疸</source>
            <translation>Icterus</translation>
        </message>
        <message>
            <source>溶血</source>
            <translation>Hemolysis</translation>
        </message>
        <message>
            <source>脂血</source>
            <translation>Lipemia</translation>
        </message>
        <message>
            <source>数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空数据库开始, 请先把这些文件移到别处。</source>
            <translation>The database file is missing, but files left by a restore are beside it: %1. So that an empty database does not take its place, the program does not start. Rename the file you want to use to %2; to start with an empty database, first move these files elsewhere.</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Day</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Female</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Year</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Month</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Male</translation>
        </message>
    </context>
    <context>
        <name>BackupFileDialog</name>
        <message>
            <source>备份至</source>
            <translation>Back up to</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Database backups (*.mdb)</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
    </context>
    <context>
        <name>CloudResultImport</name>
        <message>
            <source>云端结果文档缺少必需的内容，详见日志</source>
            <translation>a cloud result document lacks required content; see the log</translation>
        </message>
        <message>
            <source>云端结果文档中超出上限的内容没有保存，详见日志</source>
            <translation>what its cloud document held beyond the limits was not stored; see the log</translation>
        </message>
    </context>
    <context>
        <name>CloudResultReader</name>
        <message>
            <source>云端结果文档无法读取，详见日志</source>
            <translation>a cloud result document cannot be read; see the log</translation>
        </message>
        <message>
            <source>云端结果文档过大，未保存，详见日志</source>
            <translation>a cloud result document is too large and was not stored; see the log</translation>
        </message>
    </context>
    <context>
        <name>ComSelDialog</name>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>Baud rate:</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Baud Rate</translation>
        </message>
    </context>
    <context>
        <name>CurveChart</name>
        <message>
            <source>批次</source>
            <translation>Run</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>Result</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Target</translation>
        </message>
    </context>
    <context>
        <name>DataHandleDialog</name>
        <message>
            <source>数据备份/恢复</source>
            <translation>Backup / Restore</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Backup</translation>
        </message>
        <message>
            <source>数据恢复</source>
            <translation>Restore</translation>
        </message>
        <message>
            <source>备份至</source>
            <translation>Back up to</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>备份成功</source>
            <translation>Backup completed.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>备份失败</source>
            <translation>Backup failed.</translation>
        </message>
        <message>
            <source>选取恢复文件</source>
            <translation>Choose the file to restore</translation>
        </message>
        <message>
            <source>恢复数据失败</source>
            <translation>The data could not be restored.</translation>
        </message>
        <message>
            <source>恢复数据成功,请重新启动管理平台软件</source>
            <translation>The data was restored. Please start the program again.</translation>
        </message>
        <message>
            <source>恢复数据失败，请重新启动管理平台软件</source>
            <translation>The data could not be restored. Please start the program again.</translation>
        </message>
        <message>
            <source>备份文件: %1</source>
            <translation>Backup file: %1</translation>
        </message>
        <message>
            <source>%1 已存在。要替换它吗?</source>
            <translation>%1 already exists. Do you want to replace it?</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Database backups (*.mdb)</translation>
        </message>
        <message>
            <source>原来的数据库保留为 %1</source>
            <translation>The former database is kept as %1</translation>
        </message>
        <message>
            <source>数据库没有改变。</source>
            <translation>The database was not changed.</translation>
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation>Backing up the database…</translation>
        </message>
        <message>
            <source>正在检查所选文件…</source>
            <translation>Checking the chosen file…</translation>
        </message>
        <message>
            <source>系统未能确认这次替换已写入磁盘。</source>
            <translation>The system could not confirm that the replacement was written to the disk.</translation>
        </message>
        <message>
            <source>建议重新启动计算机, 再确认软件打开的是恢复的数据。</source>
            <translation>Restarting the computer is advised; then check that the program opens the restored data.</translation>
        </message>
        <message>
            <source>备份文件已写入, 但磁盘没有确认</source>
            <translation>The backup file was written, but the disk did not confirm it</translation>
        </message>
        <message>
            <source>所选备份中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>The backup's newest sample was checked at %1; it holds %2 samples</translation>
        </message>
        <message>
            <source>所选备份中没有样本</source>
            <translation>The backup holds no samples</translation>
        </message>
        <message>
            <source>现在的数据库中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>the database's newest was checked at %1; it holds %2 samples</translation>
        </message>
        <message>
            <source>现在的数据库中没有样本</source>
            <translation>the database holds no samples</translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

%2

现在的数据库将保留为 %3。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>Replace the whole database with %1?

%2

The current database will be kept as %3. The program then ends; at its next start it uses the restored data.</translation>
        </message>
        <message numerus="yes">
            <source>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</source>
            <translation>
                <numerusform>%n sample in the database is not in the backup; after the restore it will be gone.</numerusform>
                <numerusform>%n samples in the database are not in the backup; after the restore they will be gone.</numerusform>
            </translation>
        </message>
        <message>
            <source>现在的数据库中的样本都在所选备份中。</source>
            <translation>Every sample in the database is in the backup.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>The current database could not be read, so the samples the restore would leave out could not be counted.</translation>
        </message>
        <message numerus="yes">
            <source>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</source>
            <translation>
                <numerusform>%n more sample was stored since this question appeared; it is not in the backup either.</numerusform>
                <numerusform>%n more samples were stored since this question appeared; they are not in the backup either.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</source>
            <translation>
                <numerusform>%n sample of the former database is not in the restored data; it is still in %1.</numerusform>
                <numerusform>%n samples of the former database are not in the restored data; they are still in %1.</numerusform>
            </translation>
        </message>
        <message>
            <source>原来的数据库中的样本都在恢复的数据中。</source>
            <translation>Every sample of the former database is in the restored data.</translation>
        </message>
        <message numerus="yes">
            <source>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</source>
            <translation>
                <numerusform>%n of them was stored after the restore was confirmed, before results stopped being received.</numerusform>
                <numerusform>%n of them were stored after the restore was confirmed, before results stopped being received.</numerusform>
            </translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

现在的数据库将保留为 %2。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>Replace the whole database with %1?

The current database will be kept as %2. The program then ends; at its next start it uses the restored data.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseBackup</name>
        <message>
            <source>不能备份到正在使用的数据库文件</source>
            <translation>The backup cannot overwrite the database in use.</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>The file does not exist.</translation>
        </message>
        <message>
            <source>这是正在使用的数据库文件</source>
            <translation>This is the database in use.</translation>
        </message>
        <message>
            <source>磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上的文件夹后再试。</source>
            <translation>The disk is full; the backup was not completed. Free some space, or choose a folder on another disk, and try again.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 无法备份。请用最近的备份恢复数据。</source>
            <translation>The database file is damaged and cannot be backed up. Restore the data from your latest backup.</translation>
        </message>
        <message>
            <source>数据库正忙, 备份没有完成。请稍后再试。</source>
            <translation>The database is busy; the backup was not completed. Please try again in a moment.</translation>
        </message>
        <message>
            <source>无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。</source>
            <translation>Cannot write to %1. Choose another folder, or check the write permission and the free disk space.</translation>
        </message>
        <message>
            <source>文件名不能含有双引号 (")。请换一个文件名。</source>
            <translation>A file name cannot contain double quotes ("). Please choose another name.</translation>
        </message>
        <message>
            <source>文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的文件名。</source>
            <translation>The file name is too long (%1 bytes, at most %2; a Chinese character takes 3). Please choose a shorter name.</translation>
        </message>
        <message>
            <source>无法读取数据库文件。</source>
            <translation>The database file cannot be read.</translation>
        </message>
        <message>
            <source>所选文件已损坏</source>
            <translation>The chosen file is damaged.</translation>
        </message>
        <message>
            <source>所选文件不是本软件的数据库备份</source>
            <translation>The chosen file is not a backup made by this program.</translation>
        </message>
        <message>
            <source>所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹不能写入。
请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里恢复。</source>
            <translation>The chosen file cannot be read in its folder: reading it needs a temporary file beside it, and the folder cannot be written.
Copy it (with its -wal file, if there is one) to a folder that can be written, and restore from there.</translation>
        </message>
        <message>
            <source>所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。
本软件无法使用它, 请用更新版本的本软件恢复它。</source>
            <translation>The chosen file was made by a newer version of the program (database version %1, this version's is %2).
This version cannot use it; restore it with the newer version of the program.</translation>
        </message>
        <message>
            <source>写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。
请再试一次, 或选择另一个磁盘上的文件夹。</source>
            <translation>The disk failed while writing to %1; the backup was not completed. The database was not affected.
Try again, or choose a folder on another disk.</translation>
        </message>
        <message>
            <source>读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>The disk could not be read while the database file was copied; the backup was not completed. This does not mean the database is damaged: the stored results are unchanged.
Try again; if it fails again, check the disk.</translation>
        </message>
        <message>
            <source>备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个文件可能丢失。
请检查磁盘, 或再备份一次到另一个磁盘。</source>
            <translation>The backup file was written whole, but the system did not confirm that it reached the disk; a power cut now could lose it.
Check the disk, or back up once more to another disk.</translation>
        </message>
        <message>
            <source>读取所选文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。</source>
            <translation>The disk could not be read while the chosen file was read. This does not mean the file is damaged.
Try again; if it fails again, check the disk (or USB stick) it is on, or copy it to another disk and restore from there.</translation>
        </message>
        <message>
            <source>数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。</source>
            <translation>The disk of the database is full: the copy of the chosen file does not fit. Free some space and try again.</translation>
        </message>
        <message>
            <source>数据库正忙, 恢复没有完成。请稍后再试。</source>
            <translation>The database is busy; the restore was not completed. Try again later.</translation>
        </message>
        <message>
            <source>在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取正常。
请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。</source>
            <translation>The disk failed while the copy of the chosen file was written or read in the folder of the database. The chosen file itself read correctly.
Try again; if it fails again, check the disk of the database.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。</source>
            <translation>The chosen file could not be copied into the folder of the database. Check that folder's write permission and the free disk space.</translation>
        </message>
        <message>
            <source>复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查数据库和备份所在的磁盘。</source>
            <translation>A disk failed while the database was copied; the backup was not completed. This does not mean the database is damaged: the stored results are unchanged.
Try again; if it fails again, check the disks of the database and of the backup.</translation>
        </message>
        <message>
            <source>复制所选文件时磁盘出错。这不表示所选文件已损坏。
请再试一次; 如果仍然出错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。</source>
            <translation>A disk failed while the chosen file was copied. This does not mean the chosen file is damaged.
Try again; if it fails again, check the disk of the chosen file and the disk of the program's data folder.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseFileCheck</name>
        <message>
            <source>不是数据库文件 (这是一个文件夹)</source>
            <translation>Not a database file (it is a folder)</translation>
        </message>
        <message>
            <source>文件是空的 (0 字节)</source>
            <translation>The file is empty (0 bytes)</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节)</source>
            <translation>The file is truncated (%1 bytes)</translation>
        </message>
        <message>
            <source>文件头已损坏</source>
            <translation>The file header is damaged</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节, 应有 %2 字节)</source>
            <translation>The file is truncated (%1 of %2 bytes)</translation>
        </message>
        <message>
            <source>不是本软件的数据库文件</source>
            <translation>Not a database file of this program</translation>
        </message>
        <message>
            <source>无法读取: 没有读取这个文件的权限</source>
            <translation>Cannot read it: there is no permission to read this file</translation>
        </message>
        <message>
            <source>无法读取这个文件</source>
            <translation>This file cannot be read</translation>
        </message>
        <message>
            <source>不是普通的文件 (可能是管道或设备), 无法从中读取数据库</source>
            <translation>Not an ordinary file (perhaps a pipe or a device); no database can be read from it</translation>
        </message>
        <message>
            <source>读取这个文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>The disk could not be read while this file was read. This does not mean the file is damaged.
Try again; if it fails again, check the disk.</translation>
        </message>
    </context>
    <context>
        <name>DicQuickManageDlg</name>
        <message>
            <source>新增</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>Discard changes</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Exit</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>确定删除当前行</source>
            <translation>Delete the selected row?</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Saving failed.</translation>
        </message>
        <message>
            <source>这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。</source>
            <translation>This entry already exists; each entry can be saved only once. Change or delete the repeated row, then save again.</translation>
        </message>
        <message>
            <source>数据库没有接受这次修改。请检查输入的内容, 然后再保存。</source>
            <translation>The database did not accept this change. Check what was entered, then save again.</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message numerus="yes">
            <source>已保存 %n 个条目。</source>
            <translation>
                <numerusform>%n entry saved.</numerusform>
                <numerusform>%n entries saved.</numerusform>
            </translation>
        </message>
        <message>
            <source>没有内容的新行没有保存。</source>
            <translation>New rows with nothing in them were not saved.</translation>
        </message>
        <message numerus="yes">
            <source>另外 %n 个条目已经保存。</source>
            <translation>
                <numerusform>%n other entry was saved.</numerusform>
                <numerusform>%n other entries were saved.</numerusform>
            </translation>
        </message>
        <message>
            <source>已保存字典</source>
            <translation>Dictionary saved</translation>
        </message>
    </context>
    <context>
        <name>DownloadProgressDialog</name>
        <message>
            <source>下载中</source>
            <translation>Downloading…</translation>
        </message>
    </context>
    <context>
        <name>ExitDialog</name>
        <message>
            <source>退出</source>
            <translation>Exit</translation>
        </message>
        <message>
            <source>确认退出程序</source>
            <translation>Are you sure you want to exit the program?</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>HospitalSetDialog</name>
        <message>
            <source>医院名称</source>
            <translation>Hospital name</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>医院Logo</source>
            <translation>Hospital logo</translation>
        </message>
        <message>
            <source>上传</source>
            <translation>Upload</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>请选择.png格式图片上传</source>
            <translation>Please choose a .png picture to upload</translation>
        </message>
        <message>
            <source>医院表中没有记录</source>
            <translation>The hospital table has no row.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Saving failed.</translation>
        </message>
        <message>
            <source>上传Logo失败</source>
            <translation>The logo could not be uploaded.</translation>
        </message>
        <message>
            <source>请选择公司Logo</source>
            <translation>Choose the logo</translation>
        </message>
        <message>
            <source>所选文件不是可以读取的图片。</source>
            <translation>The chosen file is not a picture that can be read.</translation>
        </message>
        <message>
            <source>图片太大：最多 %1 百万像素、%2 MB。</source>
            <translation>The picture is too large: at most %1 megapixels and %2 MB.</translation>
        </message>
        <message>
            <source>原有的Logo保持不变。</source>
            <translation>The current logo is kept.</translation>
        </message>
    </context>
    <context>
        <name>InstallerLauncher</name>
        <message>
            <source>找不到安装程序 %1</source>
            <translation>Installer %1 not found</translation>
        </message>
        <message>
            <source>安装程序 %1 校验失败</source>
            <translation>The installer %1 failed its check</translation>
        </message>
        <message>
            <source>无法启动安装程序 %1</source>
            <translation>Cannot start the installer %1</translation>
        </message>
    </context>
    <context>
        <name>KeptResultsNote</name>
        <message>
            <source>%1 质控 %2</source>
            <translation>%1 QC %2</translation>
        </message>
        <message>
            <source>磁盘已满</source>
            <translation>the disk is full</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用</source>
            <translation>the database is in use by another program</translation>
        </message>
        <message>
            <source>数据库文件已损坏</source>
            <translation>the database file is damaged</translation>
        </message>
        <message>
            <source>数据库没有接受</source>
            <translation>the database did not accept them</translation>
        </message>
        <message>
            <source>、</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n result could not be stored and is tried again automatically: %1 (analyzer %2: %3)</numerusform>
                <numerusform>%n results could not be stored and are tried again automatically: %1 (analyzer %2: %3)</numerusform>
            </translation>
        </message>
        <message>
            <source>，</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试 (%1)：</source>
            <translation>
                <numerusform>%n result could not be stored and is tried again automatically (%1):</numerusform>
                <numerusform>%n results could not be stored and are tried again automatically (%1):</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 (分析仪 %2)</source>
            <translation>%1 (analyzer %2)</translation>
        </message>
        <message>
            <source>，未能暂存到磁盘</source>
            <translation>, not kept on the disk either</translation>
        </message>
        <message numerus="yes">
            <source>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</source>
            <translation>
                <numerusform>%n result could be stored neither in the database nor on the disk and is lost:</numerusform>
                <numerusform>%n results could be stored neither in the database nor on the disk and are lost:</numerusform>
            </translation>
        </message>
        <message>
            <source>请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。</source>
            <translation>Free some disk space; after the next start, have the analyzer send these results again with "Sync".</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n result could not be stored and is tried again automatically; it could not be kept on the disk either, do not end the program: %1 (analyzer %2: %3)</numerusform>
                <numerusform>%n results could not be stored and are tried again automatically; some could not be kept on the disk either, do not end the program: %1 (analyzer %2: %3)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>另有 %n 个，详见日志</source>
            <translation>
                <numerusform>and %n more, named in the log</numerusform>
                <numerusform>and %n more, named in the log</numerusform>
            </translation>
        </message>
        <message>
            <source>磁盘读写出错</source>
            <translation>the disk failed to read or write</translation>
        </message>
        <message>
            <source>数据库文件不能写入 (没有写入它的权限)</source>
            <translation>the database file cannot be written (no permission to write it)</translation>
        </message>
        <message>
            <source>数据库所在的文件夹不能写入 (没有写入它的权限)</source>
            <translation>the database's folder cannot be written (no permission to write in it)</translation>
        </message>
        <message>
            <source>数据库所在的磁盘只能读取</source>
            <translation>the database's disk can only be read</translation>
        </message>
        <message>
            <source>数据库文件不能读取 (没有读取它的权限)</source>
            <translation>the database file cannot be read (no permission to read it)</translation>
        </message>
        <message>
            <source>数据库出错，正在检查数据库文件</source>
            <translation>the database reported an error; its file is being checked</translation>
        </message>
    </context>
    <context>
        <name>LISComInterface</name>
        <message>
            <source>打开LIS串口失败</source>
            <translation>Could not open the LIS serial port</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
    </context>
    <context>
        <name>LanguageDialog</name>
        <message>
            <source>请选择语言:</source>
            <translation>Choose a language:</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Language</translation>
        </message>
    </context>
    <context>
        <name>LisDeliveryLabel</name>
        <message numerus="yes">
            <source>自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送</source>
            <translation>
                <numerusform>%n result has not reached the LIS since %1; send it again with "Send to LIS".</numerusform>
                <numerusform>%n results have not reached the LIS since %1; send them again with "Send to LIS".</numerusform>
            </translation>
        </message>
        <message>
            <source>LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口</source>
            <translation>The LIS port %1 is not open: results will not reach the LIS. Check the cable, or choose the port in "Settings › LIS Settings".</translation>
        </message>
        <message>
            <source>LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中重新选择端口</source>
            <translation>The device on the LIS port %1 is not the LIS's: results will not reach the LIS. Check the cables, or choose the port again in "Settings › LIS Settings".</translation>
        </message>
    </context>
    <context>
        <name>LisSelDialog</name>
        <message>
            <source>LIS系统：</source>
            <translation>LIS port:</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>Baud rate:</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>LIS Settings</translation>
        </message>
        <message>
            <source>LIS串口打开失败,串口正忙</source>
            <translation>Could not open the LIS port: the port is in use.</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
    </context>
    <context>
        <name>LoginInDialog</name>
        <message>
            <source>登录</source>
            <translation>Log In</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>登录口令</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Caps Lock is on</translation>
        </message>
        <message>
            <source>无线登录</source>
            <translation>Log In</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Enter a valid device number.</translation>
        </message>
        <message>
            <source>请输入登录口令</source>
            <translation>Enter the password.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>The code has expired. Enter the new code.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Login failed. Check the network connection.</translation>
        </message>
        <message>
            <source>登录失败，口令错误</source>
            <translation>Login failed: wrong password.</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>Delete this entry?</translation>
        </message>
        <message>
            <source>无法重新连接设备 %1，请重新登录</source>
            <translation>Could not reconnect to device %1. Please log in again.</translation>
        </message>
    </context>
    <context>
        <name>LoginInWidget</name>
        <message>
            <source>登录即视为同意《隐私政策》</source>
            <translation>By logging in you accept the Privacy Policy</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>Log In</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>动态码</source>
            <translation>Login code</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Caps Lock is on</translation>
        </message>
        <message>
            <source>云连接</source>
            <translation>Cloud</translation>
        </message>
        <message>
            <source>数据线直连</source>
            <translation>Data cable</translation>
        </message>
        <message>
            <source>局域网连接</source>
            <translation>LAN</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Enter a valid device number.</translation>
        </message>
        <message>
            <source>请输入登录动态码</source>
            <translation>Enter the login code.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>The code has expired. Enter the new code.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Login failed. Check the network connection.</translation>
        </message>
        <message>
            <source>登录失败，动态码错误</source>
            <translation>Login failed: wrong login code.</translation>
        </message>
        <message>
            <source>当前连接设备  %1</source>
            <translation>Connected device  %1</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>Delete this entry?</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Velqor检验数据管理软件</source>
            <translation>Velqor Laboratory Data Manager</translation>
        </message>
        <message>
            <source>查找设备</source>
            <translation>Find Device</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sync</translation>
        </message>
        <message>
            <source>设备切换</source>
            <translation>Switch Device</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Backup</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Search</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>帮助</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Exit</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>当前实时连接已经断开，请重新登录</source>
            <translation>The live connection has been lost. Please log in again.</translation>
        </message>
        <message>
            <source>没有可用的串口</source>
            <translation>No serial port is available.</translation>
        </message>
        <message>
            <source>局域网中IP地址为：%1的计算机上存在正在运行的服务</source>
            <translation>A Vexaline server is already running on the computer with IP address %1 on this network.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Update successful. The installer will start when the program closes.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Update failed.</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果未能保存：%2</source>
            <translation>The result of analyzer %1 was not stored: %2</translation>
        </message>
        <message>
            <source>正在查找局域网中的其他服务器…</source>
            <translation>Looking for other servers on the network…</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果已保存，但%2</source>
            <translation>The result of analyzer %1 was stored, but %2</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>LIS Settings</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Days</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Female</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Years</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Months</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Male</translation>
        </message>
    </context>
    <context>
        <name>NewVersionNotice</name>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>发现新版本。</source>
            <translation>A new version is available.</translation>
        </message>
        <message>
            <source>开始更新</source>
            <translation>Start update</translation>
        </message>
    </context>
    <context>
        <name>OpenRefusal</name>
        <message>
            <source>这个文件不能写入 (没有写入它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>This file cannot be written (no permission to write it).
Ask the administrator to give the user who runs the program read and write permission on this file, then start the program again.</translation>
        </message>
        <message>
            <source>它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立它的日志文件。
请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。</source>
            <translation>Its folder %1 cannot be written (no permission to write in it), and the program keeps the file's log beside it.
Ask the administrator to give the user who runs the program read and write permission on this folder, then start the program again.</translation>
        </message>
        <message>
            <source>它所在的磁盘只能读取, 不能写入 (文件夹 %1)。
请把数据文件夹放在可以写入的磁盘上, 再启动软件。</source>
            <translation>Its disk can only be read, not written (folder %1).
Put the data folder on a disk that can be written, then start the program again.</translation>
        </message>
        <message>
            <source>这个文件不能读取 (没有读取它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>This file cannot be read (no permission to read it).
Ask the administrator to give the user who runs the program read and write permission on this file, then start the program again.</translation>
        </message>
        <message>
            <source>读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。
请再启动一次软件; 如果仍然出错, 请检查磁盘。</source>
            <translation>The disk failed while this file was read or written. This does not mean the file is damaged: the stored results are unchanged.
Start the program once more; if it fails again, check the disk.</translation>
        </message>
        <message>
            <source>它所在的磁盘已满 (文件夹 %1)。
请腾出磁盘空间, 再启动软件。</source>
            <translation>Its disk is full (folder %1).
Free some disk space, then start the program again.</translation>
        </message>
        <message>
            <source>另一个程序正在使用这个文件。
请关闭那个程序, 再启动软件。</source>
            <translation>Another program is using this file.
Close that program, then start this one again.</translation>
        </message>
        <message>
            <source>这个文件已损坏, 无法使用。
详情已写入日志。</source>
            <translation>This file is damaged and cannot be used.
The details are in the log.</translation>
        </message>
        <message>
            <source>数据库引擎没有接受这个文件。
详情已写入日志; 请联系技术支持并提供日志文件。</source>
            <translation>The database engine did not accept this file.
The details are in the log; contact technical support and send them the log file.</translation>
        </message>
    </context>
    <context>
        <name>PatientInfoWidget</name>
        <message>
            <source>检测日期</source>
            <translation>Test date</translation>
        </message>
        <message>
            <source>病    区</source>
            <translation>Ward</translation>
        </message>
        <message>
            <source>病 历 号</source>
            <translation>Case no.</translation>
        </message>
        <message>
            <source>姓    名</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>身 份 证</source>
            <translation>ID card</translation>
        </message>
        <message>
            <source>性    别</source>
            <translation>Sex</translation>
        </message>
        <message>
            <source>年    龄</source>
            <translation>Age</translation>
        </message>
        <message>
            <source>科    别</source>
            <translation>Department</translation>
        </message>
        <message>
            <source>床    号</source>
            <translation>Bed no.</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Sample type</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Requested by</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Request time</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Tested by</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Reviewed by</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnosis</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>Remarks</translation>
        </message>
        <message>
            <source>请选中病例信息后再编辑检验信息，并保存</source>
            <translation>Select a sample first, then edit its details and save.</translation>
        </message>
        <message>
            <source>检验信息</source>
            <translation>Sample details</translation>
        </message>
        <message>
            <source>病历信息</source>
            <translation>Samples</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Results</translation>
        </message>
        <message>
            <source>"*"表示该项目超出试剂线性范围</source>
            <translation>"*" marks a result outside the reagent's linear range</translation>
        </message>
        <message>
            <source>低于参考范围下限</source>
            <translation>Below reference range</translation>
        </message>
        <message>
            <source>高于参考范围上限</source>
            <translation>Above reference range</translation>
        </message>
        <message>
            <source>未出值</source>
            <translation>No result</translation>
        </message>
        <message>
            <source>增加其他设备检验的项目</source>
            <translation>Tests added from other instruments</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>显示全部</source>
            <translation>Show all</translation>
        </message>
        <message>
            <source>打印(F2)</source>
            <translation>Print (F2)</translation>
        </message>
        <message>
            <source>打印预览(V)</source>
            <translation>Print preview (V)</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Select all</translation>
        </message>
        <message>
            <source>合并报告</source>
            <translation>Merge reports</translation>
        </message>
        <message>
            <source>删除报告</source>
            <translation>Delete reports</translation>
        </message>
        <message>
            <source>增加项目</source>
            <translation>Add test</translation>
        </message>
        <message>
            <source>LIS上传</source>
            <translation>Send to LIS</translation>
        </message>
        <message>
            <source>删 除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>请选择两个以上检验病例</source>
            <translation>Please select at least two samples.</translation>
        </message>
        <message>
            <source>没有病例可以删除</source>
            <translation>No samples selected to delete.</translation>
        </message>
        <message>
            <source>样本未保存: %1</source>
            <translation>The sample was not saved: %1</translation>
        </message>
        <message>
            <source>样本未删除: %1</source>
            <translation>The sample was not deleted: %1</translation>
        </message>
        <message>
            <source>确定删除勾选的 %1 个样本吗?
%2
样本的全部检验结果将一并删除。
删除后无法恢复。</source>
            <translation>Delete the ticked samples (%1)?
%2
All their results are deleted with them.
This cannot be undone.</translation>
        </message>
        <message numerus="yes">
            <source>上方有 %n 个新样本</source>
            <translation>
                <numerusform>%n new sample above</numerusform>
                <numerusform>%n new samples above</numerusform>
            </translation>
        </message>
        <message>
            <source>显示最新的样本</source>
            <translation>Show the newest samples</translation>
        </message>
        <message>
            <source>已保存 样本 %1</source>
            <translation>Saved: sample %1</translation>
        </message>
    </context>
    <context>
        <name>PatientLisUploader</name>
        <message>
            <source>LIS数据发送失败，请检查LIS连接</source>
            <translation>The LIS data could not be sent. Check the LIS connection.</translation>
        </message>
        <message>
            <source>LIS数据已发送</source>
            <translation>LIS data sent.</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>The LIS serial port is not open.</translation>
        </message>
        <message>
            <source>请先勾选或选中要上传的样本</source>
            <translation>Tick or select the samples to upload first.</translation>
        </message>
        <message numerus="yes">
            <source>已发送 %n 个样本:</source>
            <translation>
                <numerusform>Sent %n sample:</numerusform>
                <numerusform>Sent %n samples:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本:</source>
            <translation>
                <numerusform>%n sample could not be sent:</numerusform>
                <numerusform>%n samples could not be sent:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本，请检查LIS连接:</source>
            <translation>
                <numerusform>%n sample could not be sent. Check the LIS connection:</numerusform>
                <numerusform>%n samples could not be sent. Check the LIS connection:</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>PatientOutputController</name>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>报表准备失败：%1</source>
            <translation>The report could not be prepared: %1</translation>
        </message>
        <message>
            <source>选中的样本没有可打印的检验项目</source>
            <translation>The selected samples have no tests to print.</translation>
        </message>
        <message>
            <source>报表预览失败：%1</source>
            <translation>The preview could not be shown: %1</translation>
        </message>
        <message>
            <source>报表打印失败：%1</source>
            <translation>The report could not be printed: %1</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>正在准备 %1 个样本的报表</source>
            <translation>Preparing the report of %1 samples</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>The report has no patient data.</translation>
        </message>
    </context>
    <context>
        <name>PatientTestDelegate</name>
        <message>
            <source>该项目已存在！</source>
            <translation>This test is already in the list.</translation>
        </message>
        <message>
            <source>输入格式错误！xx -- xx</source>
            <translation>Invalid format. Enter the range as xx -- xx</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
    </context>
    <context>
        <name>PatientTestSqlTableModel</name>
        <message>
            <source>阴性</source>
            <translation>Negative</translation>
        </message>
        <message>
            <source>阳性</source>
            <translation>Positive</translation>
        </message>
        <message>
            <source>假阴性</source>
            <translation>False negative</translation>
        </message>
        <message>
            <source>假阳性</source>
            <translation>False positive</translation>
        </message>
    </context>
    <context>
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>Privacy Policy</translation>
        </message>
    </context>
    <context>
        <name>PrintSetDialog</name>
        <message>
            <source>A5纵向打印</source>
            <translation>A5 portrait</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>A5 landscape</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>A4</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>姓名</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sex</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Age</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>Medical Record No.</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Department</translation>
        </message>
        <message>
            <source>病区</source>
            <translation>Ward</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Sample type</translation>
        </message>
        <message>
            <source>床号</source>
            <translation>Bed</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnosis</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Disc lot</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Result</translation>
        </message>
        <message>
            <source>结果提示</source>
            <translation>Flag</translation>
        </message>
        <message>
            <source>参考范围</source>
            <translation>Reference Range</translation>
        </message>
        <message>
            <source>参考单位</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Sent</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Tested</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>Printed</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Requested by</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Tested by</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Reviewed by</translation>
        </message>
        <message>
            <source>备注</source>
            <translation>Remarks</translation>
        </message>
        <message>
            <source>注：本次检验结果仅对该样本负责</source>
            <translation>Note: these results apply to this sample only.</translation>
        </message>
        <message>
            <source>检验报告单</source>
            <translation>Laboratory Report</translation>
        </message>
        <message>
            <source>生化检验报告单</source>
            <translation>Clinical Chemistry Report</translation>
        </message>
        <message>
            <source>演示用检测结果</source>
            <translation>Demonstration results</translation>
        </message>
        <message>
            <source>备注：'*' 该检测项目，非本机检测项目</source>
            <translation>Note: '*' marks a test not measured on this analyzer.</translation>
        </message>
        <message>
            <source>样本状态:</source>
            <translation>Sample condition:</translation>
        </message>
        <message>
            <source>阴性</source>
            <translation>Negative</translation>
        </message>
        <message>
            <source>阳性</source>
            <translation>Positive</translation>
        </message>
        <message>
            <source>假阴性</source>
            <translation>False negative</translation>
        </message>
        <message>
            <source>假阳性</source>
            <translation>False positive</translation>
        </message>
        <message>
            <source>中文名称</source>
            <translation>Chinese Name</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>数据库驱动 %1 不可用</source>
            <translation>The database driver %1 is not available</translation>
        </message>
        <message>
            <source>助记符</source>
            <translation>Mnemonic</translation>
        </message>
        <message>
            <source>参考下限</source>
            <translation>Lower Limit</translation>
        </message>
        <message>
            <source>参考上限</source>
            <translation>Upper Limit</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>检测时间</source>
            <translation>Test Time</translation>
        </message>
        <message>
            <source>质控结果</source>
            <translation>QC Result</translation>
        </message>
        <message>
            <source>标本类型</source>
            <translation>Sample Type</translation>
        </message>
        <message>
            <source>名称</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Clinical Diagnosis</translation>
        </message>
        <message>
            <source>年龄下限</source>
            <translation>Min. Age</translation>
        </message>
        <message>
            <source>年龄上限</source>
            <translation>Max. Age</translation>
        </message>
        <message>
            <source>缺少时区数据 Asia/Shanghai，请安装 tzdata</source>
            <translation>The time zone Asia/Shanghai is missing; install tzdata</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1: %2</source>
            <translation>Cannot open the database file %1: %2</translation>
        </message>
        <message>
            <source>质控检验报告单</source>
            <translation>QC Test Report</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>QC lot</translation>
        </message>
        <message>
            <source>检验日期</source>
            <translation>Test date</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Panel type</translation>
        </message>
        <message>
            <source>项目单位</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>质控项目</source>
            <translation>QC test</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Target</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>SD</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>QC date</translation>
        </message>
        <message>
            <source>至</source>
            <translation>to</translation>
        </message>
        <message>
            <source>无法读取质控图图片 %1</source>
            <translation>Could not read the QC chart picture %1</translation>
        </message>
        <message>
            <source>检查发现至少 %1 处错误</source>
            <translation>The check found at least %1 faults</translation>
        </message>
        <message>
            <source>检查发现 %1 处错误</source>
            <translation>The check found %1 faults</translation>
        </message>
        <message>
            <source>数据库文件 %1 已损坏。
%2, 已存的结果可能无法读取。

请尽快用 "数据备份" 中的 "数据恢复" 恢复最近的一个备份。
详情已写入日志。</source>
            <translation>The database file %1 is damaged.
%2; stored results may be unreadable.

Please restore your latest backup soon with "Restore" in "Backup".
The details are in the log.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘无法读取。
这不表示文件已损坏, 已存的结果没有改变。

请稍后再试 (下次启动时会再次检查), 并检查磁盘。
详情已写入日志。</source>
            <translation>The disk could not be read while the database file %1 was checked.
This does not mean the file is damaged: the stored results are unchanged.

Try again later (the next start checks it again), and check the disk.
The details are in the log.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。
请检查磁盘。
详情已写入日志。</source>
            <translation>While the database file %1 was checked, the disk once could not be read; read again, the file is whole.
Check the disk.
The details are in the log.</translation>
        </message>
        <message>
            <source>  质控图</source>
            <translation>  QC chart</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Days</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Female</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Years</translation>
        </message>
        <message>
            <source>无法切换到预写日志模式</source>
            <translation>Cannot switch the database to write-ahead logging</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1:
%2</source>
            <translation>Cannot open the database file %1:
%2</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Months</translation>
        </message>
        <message>
            <source>未知</source>
            <translation>Unknown</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Male</translation>
        </message>
    </context>
    <context>
        <name>QcChartDialog</name>
        <message>
            <source>质控图</source>
            <translation>QC chart</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>QC date</translation>
        </message>
        <message>
            <source>至</source>
            <translation>to</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Panel type</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>QC lot</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>打印模式为A4打印</source>
            <translation>Printed on A4</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Search</translation>
        </message>
        <message>
            <source>预览</source>
            <translation>Preview</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>检测记录已经超过40条，请重新设定质控日期!</source>
            <translation>More than 40 QC records were found. Please choose a shorter QC period.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>无法保存质控图图片 %1</source>
            <translation>Could not save the QC chart picture %1</translation>
        </message>
        <message>
            <source>暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。</source>
            <translation>The target or SD has not been set yet. Set them under "Settings" &gt; "QC Parameters" and try again.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果，现为设备 %2。</source>
            <translation>No QC results of device %1 in this period; device %2 is shown instead.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果。</source>
            <translation>No QC results of device %1 in this period.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。</source>
            <translation>Device %1 has no QC results of %2 %3 in this period; %4 is shown instead.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果。</source>
            <translation>Device %1 has no QC results of %2 %3 in this period.</translation>
        </message>
    </context>
    <context>
        <name>QcChartReportDriver</name>
        <message>
            <source>质控图的靶值或标准差无法绘制，不能打印质控图报告</source>
            <translation>The target or SD of the QC chart cannot be charted; the QC chart report was not printed.</translation>
        </message>
    </context>
    <context>
        <name>QcManagerDialog</name>
        <message>
            <source>质控参数</source>
            <translation>QC parameters</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>靶 值</source>
            <translation>Target</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>SD</translation>
        </message>
        <message>
            <source>单 位</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Panel type</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>QC lot</translation>
        </message>
        <message>
            <source>查看</source>
            <translation>View</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Save failed</translation>
        </message>
        <message>
            <source>%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>The target "%2" of %1 is not valid: enter a number from %3 to %4.</translation>
        </message>
        <message>
            <source>%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>The SD "%2" of %1 is not valid: enter a number from %3 to %4.</translation>
        </message>
        <message>
            <source>已保存质控参数</source>
            <translation>QC parameters saved</translation>
        </message>
    </context>
    <context>
        <name>QcResultReportTemplate</name>
        <message>
            <source>报表没有质控数据</source>
            <translation>The report has no QC data</translation>
        </message>
    </context>
    <context>
        <name>QcTestDelegate</name>
        <message>
            <source>未输入质控结果，结果未修改。</source>
            <translation>No QC result was entered; the result was not changed.</translation>
        </message>
        <message>
            <source>“%1”不是有效的质控结果，结果未修改。</source>
            <translation>"%1" is not a valid QC result; the result was not changed.</translation>
        </message>
        <message>
            <source>请输入 %1 至 %2 之间的数值。</source>
            <translation>Enter a number from %1 to %2.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Save failed</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>The report has no pages to output.</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>The printer or output file cannot be opened.</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>A new page could not be started.</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>The output could not be completed.</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>Cannot write the file %1.</translation>
        </message>
    </context>
    <context>
        <name>ReportObject</name>
        <message>
            <source>报表函数声明无效: %1</source>
            <translation>Invalid report function declaration: %1</translation>
        </message>
        <message>
            <source>找不到报表模板 "%1"</source>
            <translation>Report layout "%1" not found.</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>Report layout "%1" has no component "%2".</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>No report layout is loaded.</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Report data could not be read (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>The report has no pages to show.</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Print Preview</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>The report has no pages to print.</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Printing failed: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>No printer is available.</translation>
        </message>
        <message>
            <source>报表预览失败</source>
            <translation>The print preview could not be opened</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>正在打印 %1 页</source>
            <translation>Printing %1 pages</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
    </context>
    <context>
        <name>ReportPreviewDialog</name>
        <message>
            <source>打印</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>适合宽度</source>
            <translation>Fit width</translation>
        </message>
        <message>
            <source>适合页面</source>
            <translation>Fit page</translation>
        </message>
        <message>
            <source>放大</source>
            <translation>Zoom in</translation>
        </message>
        <message>
            <source>缩小</source>
            <translation>Zoom out</translation>
        </message>
        <message>
            <source>第一页</source>
            <translation>First page</translation>
        </message>
        <message>
            <source>上一页</source>
            <translation>Previous page</translation>
        </message>
        <message>
            <source>下一页</source>
            <translation>Next page</translation>
        </message>
        <message>
            <source>最后一页</source>
            <translation>Last page</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>停止准备其余的页面</source>
            <translation>Stop preparing the remaining pages</translation>
        </message>
        <message>
            <source>正在准备报表：%1 / %2 个样本</source>
            <translation>Preparing the report: %1 of %2 samples</translation>
        </message>
        <message>
            <source>报表未准备完：只有前 %1 页</source>
            <translation>The report was stopped: only its first %1 pages are here</translation>
        </message>
    </context>
    <context>
        <name>RestoreCopy</name>
        <message>
            <source>本软件无法使用所选文件: 它的数据表与本软件需要的不符</source>
            <translation>This program cannot use the chosen file: its tables do not match what the program needs.</translation>
        </message>
        <message>
            <source>没有可以恢复的文件</source>
            <translation>There is no file ready to restore.</translation>
        </message>
        <message>
            <source>数据库的日志没有写回数据库文件</source>
            <translation>The database's log was not written back into the database file.</translation>
        </message>
        <message>
            <source>无法保留原来的数据库文件 (磁盘可能已满)</source>
            <translation>The current database file could not be kept (the disk may be full).</translation>
        </message>
        <message>
            <source>无法移开原来的数据库日志</source>
            <translation>The current database's log could not be moved aside.</translation>
        </message>
        <message>
            <source>无法用所选文件替换数据库文件</source>
            <translation>The database file could not be replaced by the chosen file.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>The current database could not be read, so the samples the restore would leave out could not be counted.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹 (磁盘可能已满)</source>
            <translation>The chosen file could not be copied into the database's folder (the disk may be full).</translation>
        </message>
    </context>
    <context>
        <name>ResultQCDialog</name>
        <message>
            <source>质控结果</source>
            <translation>QC results</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Select all</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Print Preview</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>QC lot</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>QC date</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>请勾选需要打印的记录！</source>
            <translation>Please tick the records to print!</translation>
        </message>
    </context>
    <context>
        <name>ResultRecordSink</name>
        <message>
            <source>记录的检测时间或仪器编号无法读取</source>
            <translation>the record's check time or analyzer number cannot be read</translation>
        </message>
    </context>
    <context>
        <name>SampleStore</name>
        <message>
            <source>数据库中有 %1 条该样本的记录, 应为 1 条, 未保存</source>
            <translation>The database holds %1 records of this sample instead of one; nothing was stored</translation>
        </message>
    </context>
    <context>
        <name>SchemaObjects</name>
        <message>
            <source>触发器</source>
            <translation>a trigger</translation>
        </message>
        <message>
            <source>视图</source>
            <translation>a view</translation>
        </message>
        <message>
            <source>数据表</source>
            <translation>a table</translation>
        </message>
        <message>
            <source>索引</source>
            <translation>an index</translation>
        </message>
        <message>
            <source>数据表定义</source>
            <translation>a table definition</translation>
        </message>
        <message>
            <source>所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入的结果, 所以本软件不使用这个文件。</source>
            <translation>The chosen file is not a backup of this program's database as the program made it: it holds %1 this program never creates. It could change results stored later, so the program does not use this file.</translation>
        </message>
    </context>
    <context>
        <name>SchemaSteps</name>
        <message>
            <source>数据库升级步骤 %1 无法开始: %2</source>
            <translation>Database upgrade step %1 could not start: %2</translation>
        </message>
        <message>
            <source>数据库升级步骤 %1 失败, 已撤销: %2</source>
            <translation>Database upgrade step %1 failed and was undone: %2</translation>
        </message>
        <message>
            <source>数据库缺少数据表 %1</source>
            <translation>The database lacks the table %1</translation>
        </message>
        <message>
            <source>数据表 %1 的第 %2 列应为 %3</source>
            <translation>Column %2 of table %1 should be %3</translation>
        </message>
        <message>
            <source>数据表 %1 只复制了 %2 行, 应为 %3 行</source>
            <translation>Only %2 of the %3 rows of table %1 were copied</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), 已移至数据表 %2; 每个样本保留最先存入的一行</source>
            <translation>Table_PatientInfo held %1 extra copies of samples (same check time and analyzer); they were moved to table %2, and each sample keeps the row stored first</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有重复的样本, 未建立唯一键</source>
            <translation>Table_PatientInfo holds duplicate samples; the unique key was not created</translation>
        </message>
    </context>
    <context>
        <name>SearchDialog</name>
        <message>
            <source>结果查询</source>
            <translation>Search</translation>
        </message>
        <message>
            <source>病患查询</source>
            <translation>Patient search</translation>
        </message>
        <message>
            <source>质控查询</source>
            <translation>QC search</translation>
        </message>
        <message>
            <source>质控图</source>
            <translation>QC chart</translation>
        </message>
    </context>
    <context>
        <name>SearchPatientDialog</name>
        <message>
            <source>检测日期</source>
            <translation>Test date</translation>
        </message>
        <message>
            <source>至</source>
            <translation>To</translation>
        </message>
        <message>
            <source>姓名</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>Medical Record No.</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sex</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Age</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>结果范围</source>
            <translation>Result range</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Search</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Search</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>All</translation>
        </message>
    </context>
    <context>
        <name>SearchQCDialog</name>
        <message>
            <source>质控查询</source>
            <translation>QC search</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Device No.</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>QC lot</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>All</translation>
        </message>
        <message>
            <source>开始时间</source>
            <translation>From</translation>
        </message>
        <message>
            <source>结束时间</source>
            <translation>To</translation>
        </message>
        <message>
            <source>查 询</source>
            <translation>Search</translation>
        </message>
    </context>
    <context>
        <name>SelectDateDialog</name>
        <message>
            <source>年</source>
            <translation>Year</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Month</translation>
        </message>
        <message>
            <source>日</source>
            <translation>Day</translation>
        </message>
        <message>
            <source>时</source>
            <translation>Hour</translation>
        </message>
        <message>
            <source>分</source>
            <translation>Min</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Hold an arrow to change quickly</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>SerialCom</name>
        <message>
            <source>天</source>
            <translation>Days</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Female</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Years</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Months</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Male</translation>
        </message>
    </context>
    <context>
        <name>StepProgressDialog</name>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
    </context>
    <context>
        <name>StoreResult</name>
        <message>
            <source>磁盘空间已满, 这一操作没有执行, 数据保持原样。请腾出磁盘空间后再试。</source>
            <translation>The disk is full: nothing was done and the data are as they were. Free some disk space and try again.</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。</source>
            <translation>The database is in use by another program: nothing was done and the data are as they were. Try again in a moment.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。</source>
            <translation>The database file is damaged: nothing was done. Restore the data from your latest backup.</translation>
        </message>
        <message>
            <source>数据库没有接受这一操作, 数据保持原样。请再试一次; 如果仍然失败, 请联系技术支持并提供日志文件。</source>
            <translation>The database did not accept this: the data are as they were. Try again; if it fails again, contact support and send the log file.</translation>
        </message>
        <message>
            <source>磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。</source>
            <translation>The disk failed to read or write; this operation was not carried out and the data is unchanged. Try again, and check the disk.</translation>
        </message>
    </context>
    <context>
        <name>SyncDataDialog</name>
        <message>
            <source>从</source>
            <translation>From</translation>
        </message>
        <message>
            <source>至</source>
            <translation>To</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sync</translation>
        </message>
        <message>
            <source>已请求 %1 至 %2 的结果</source>
            <translation>Results from %1 to %2 requested</translation>
        </message>
    </context>
    <context>
        <name>SystemDialog</name>
        <message>
            <source>病区</source>
            <translation>Ward</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sex</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Department</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Sample Type</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Requesters</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Testers</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Reviewers</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnosis</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>Remarks</translation>
        </message>
        <message>
            <source>医院名称</source>
            <translation>Hospital Name</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Baud Rate</translation>
        </message>
        <message>
            <source>软件信息</source>
            <translation>About</translation>
        </message>
        <message>
            <source>新增项目</source>
            <translation>Added Tests</translation>
        </message>
        <message>
            <source>打印设置</source>
            <translation>Print Format</translation>
        </message>
        <message>
            <source>基础设置</source>
            <translation>Basic Settings</translation>
        </message>
        <message>
            <source>报告单设置</source>
            <translation>Report Settings</translation>
        </message>
        <message>
            <source>检验信息设置</source>
            <translation>Test Information</translation>
        </message>
        <message>
            <source>质控参数</source>
            <translation>QC Parameters</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Send Time</translation>
        </message>
        <message>
            <source>打印项目选择</source>
            <translation>Printed Tests</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>LIS Settings</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>送检间隔时间</source>
            <translation>Minutes between sending and test</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Panel type</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>是否打印</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>保存成功！</source>
            <translation>Saved.</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Saving failed.</translation>
        </message>
    </context>
    <context>
        <name>UnsavedEditsQuestion</name>
        <message>
            <source>样本的修改尚未保存:
%1
是否保存修改?</source>
            <translation>The changes to this sample are not saved:
%1
Save them?</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>Discard changes</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancel</translation>
        </message>
    </context>
</TS>
