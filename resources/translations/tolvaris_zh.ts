<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
    <context>
        <name>AboutDialog</name>
        <message>
            <source>版本 </source>
            <translation>版本 </translation>
        </message>
        <message>
            <source>Velqor 医疗科技有限公司</source>
            <translation>Velqor 医疗科技有限公司</translation>
        </message>
        <message>
            <source>公司地址</source>
            <translation>公司地址</translation>
        </message>
        <message>
            <source>：</source>
            <translation>：</translation>
        </message>
        <message>
            <source>Ravelle 科技园 8 号</source>
            <translation>Ravelle 科技园 8 号</translation>
        </message>
        <message>
            <source>售后电话:400-000-0000</source>
            <translation>售后电话:400-000-0000</translation>
        </message>
        <message>
            <source>服务邮箱:service@velqor.example</source>
            <translation>服务邮箱:service@velqor.example</translation>
        </message>
        <message>
            <source>更新软件</source>
            <translation>更新软件</translation>
        </message>
        <message>
            <source>《隐私政策》</source>
            <translation>《隐私政策》</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>已经是最新程序</source>
            <translation>已经是最新程序</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>更新成功！</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>更新失败！</translation>
        </message>
    </context>
    <context>
        <name>AccessInterface</name>
        <message>
            <source>肝功肾功生化九项检测冻干试剂盒</source>
            <translation>肝功肾功生化九项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>肝功生化八项检测冻干试剂盒</source>
            <translation>肝功生化八项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>肾功生化七项检测冻干试剂盒</source>
            <translation>肾功生化七项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>电解质七项检测冻干试剂盒</source>
            <translation>电解质七项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>演示专用试剂盒</source>
            <translation>演示专用试剂盒</translation>
        </message>
        <message>
            <source>心肌酶五项检测冻干试剂盒</source>
            <translation>心肌酶五项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>糖脂生化五项检测冻干试剂盒</source>
            <translation>糖脂生化五项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合I生化十一项检测冻干试剂盒</source>
            <translation>综合I生化十一项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合II生化八项检测冻干试剂盒</source>
            <translation>综合II生化八项检测冻干试剂盒</translation>
        </message>
        <message>
            <source>临床急诊检测冻干试剂盒</source>
            <translation>临床急诊检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合I生化十三项冻干试剂盒</source>
            <translation>综合I生化十三项冻干试剂盒</translation>
        </message>
        <message>
            <source>糖脂同型半胱氨酸检查</source>
            <translation>糖脂同型半胱氨酸检查</translation>
        </message>
        <message>
            <source>肝功肾功检测冻干试剂盒</source>
            <translation>肝功肾功检测冻干试剂盒</translation>
        </message>
        <message>
            <source>肝功检测冻干试剂盒</source>
            <translation>肝功检测冻干试剂盒</translation>
        </message>
        <message>
            <source>肾功检测冻干试剂盒</source>
            <translation>肾功检测冻干试剂盒</translation>
        </message>
        <message>
            <source>电解质检测冻干试剂盒</source>
            <translation>电解质检测冻干试剂盒</translation>
        </message>
        <message>
            <source>心肌酶检测冻干试剂盒</source>
            <translation>心肌酶检测冻干试剂盒</translation>
        </message>
        <message>
            <source>糖脂检测冻干试剂盒</source>
            <translation>糖脂检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合I检测冻干试剂盒</source>
            <translation>综合I检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合II检测冻干试剂盒</source>
            <translation>综合II检测冻干试剂盒</translation>
        </message>
        <message>
            <source>新临床急诊检测冻干试剂盒</source>
            <translation>新临床急诊检测冻干试剂盒</translation>
        </message>
        <message>
            <source>临床急诊Ⅱ检测冻干试剂盒</source>
            <translation>临床急诊Ⅱ检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合Ⅳ检测冻干试剂盒</source>
            <translation>综合Ⅳ检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合III检测冻干试剂盒</source>
            <translation>综合III检测冻干试剂盒</translation>
        </message>
        <message>
            <source>血氨检测冻干试剂盒</source>
            <translation>血氨检测冻干试剂盒</translation>
        </message>
        <message>
            <source>综合V检测冻干试剂盒</source>
            <translation>综合V检测冻干试剂盒</translation>
        </message>
        <message>
            <source>CMP检测冻干试剂盒</source>
            <translation>CMP检测冻干试剂盒</translation>
        </message>
        <message>
            <source>黄疸</source>
            <translation>黄疸</translation>
        </message>
        <message>
            <source>溶血</source>
            <translation>溶血</translation>
        </message>
        <message>
            <source>脂血</source>
            <translation>脂血</translation>
        </message>
        <message>
            <source>数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空数据库开始, 请先把这些文件移到别处。</source>
            <translation>数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空数据库开始, 请先把这些文件移到别处。</translation>
        </message>
        <message>
            <source>天</source>
            <translation>天</translation>
        </message>
        <message>
            <source>女</source>
            <translation>女</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>岁</translation>
        </message>
        <message>
            <source>月</source>
            <translation>月</translation>
        </message>
        <message>
            <source>男</source>
            <translation>男</translation>
        </message>
    </context>
    <context>
        <name>BackupFileDialog</name>
        <message>
            <source>备份至</source>
            <translation>备份至</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>数据库备份 (*.mdb)</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
    </context>
    <context>
        <name>CloudResultImport</name>
        <message>
            <source>云端结果文档缺少必需的内容，详见日志</source>
            <translation>云端结果文档缺少必需的内容，详见日志</translation>
        </message>
        <message>
            <source>云端结果文档中超出上限的内容没有保存，详见日志</source>
            <translation>云端结果文档中超出上限的内容没有保存，详见日志</translation>
        </message>
    </context>
    <context>
        <name>CloudResultReader</name>
        <message>
            <source>云端结果文档无法读取，详见日志</source>
            <translation>云端结果文档无法读取，详见日志</translation>
        </message>
        <message>
            <source>云端结果文档过大，未保存，详见日志</source>
            <translation>云端结果文档过大，未保存，详见日志</translation>
        </message>
    </context>
    <context>
        <name>ComSelDialog</name>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>波特率：</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>波特率设置</translation>
        </message>
    </context>
    <context>
        <name>CurveChart</name>
        <message>
            <source>批次</source>
            <translation>批次</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>日期</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>结果</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>靶值</translation>
        </message>
    </context>
    <context>
        <name>DataHandleDialog</name>
        <message>
            <source>数据备份/恢复</source>
            <translation>数据备份/恢复</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>数据备份</translation>
        </message>
        <message>
            <source>数据恢复</source>
            <translation>数据恢复</translation>
        </message>
        <message>
            <source>备份至</source>
            <translation>备份至</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>备份成功</source>
            <translation>备份成功</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>备份失败</source>
            <translation>备份失败</translation>
        </message>
        <message>
            <source>选取恢复文件</source>
            <translation>选取恢复文件</translation>
        </message>
        <message>
            <source>恢复数据失败</source>
            <translation>恢复数据失败</translation>
        </message>
        <message>
            <source>恢复数据成功,请重新启动管理平台软件</source>
            <translation>恢复数据成功,请重新启动管理平台软件</translation>
        </message>
        <message>
            <source>恢复数据失败，请重新启动管理平台软件</source>
            <translation>恢复数据失败，请重新启动管理平台软件</translation>
        </message>
        <message>
            <source>备份文件: %1</source>
            <translation>备份文件: %1</translation>
        </message>
        <message>
            <source>%1 已存在。要替换它吗?</source>
            <translation>%1 已存在。要替换它吗?</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>数据库备份 (*.mdb)</translation>
        </message>
        <message>
            <source>原来的数据库保留为 %1</source>
            <translation>原来的数据库保留为 %1</translation>
        </message>
        <message>
            <source>数据库没有改变。</source>
            <translation>数据库没有改变。</translation>
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation>正在备份数据库…</translation>
        </message>
        <message>
            <source>正在检查所选文件…</source>
            <translation>正在检查所选文件…</translation>
        </message>
        <message>
            <source>系统未能确认这次替换已写入磁盘。</source>
            <translation>系统未能确认这次替换已写入磁盘。</translation>
        </message>
        <message>
            <source>建议重新启动计算机, 再确认软件打开的是恢复的数据。</source>
            <translation>建议重新启动计算机, 再确认软件打开的是恢复的数据。</translation>
        </message>
        <message>
            <source>备份文件已写入, 但磁盘没有确认</source>
            <translation>备份文件已写入, 但磁盘没有确认</translation>
        </message>
        <message>
            <source>所选备份中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>所选备份中最新的样本检测于 %1, 共 %2 个样本</translation>
        </message>
        <message>
            <source>所选备份中没有样本</source>
            <translation>所选备份中没有样本</translation>
        </message>
        <message>
            <source>现在的数据库中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>现在的数据库中最新的样本检测于 %1, 共 %2 个样本</translation>
        </message>
        <message>
            <source>现在的数据库中没有样本</source>
            <translation>现在的数据库中没有样本</translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

%2

现在的数据库将保留为 %3。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>用 %1 替换整个数据库吗?

%2

现在的数据库将保留为 %3。替换后软件会退出, 下次启动时使用恢复的数据。</translation>
        </message>
        <message numerus="yes">
            <source>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</source>
            <translation>
                <numerusform>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</numerusform>
                <numerusform>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</numerusform>
            </translation>
        </message>
        <message>
            <source>现在的数据库中的样本都在所选备份中。</source>
            <translation>现在的数据库中的样本都在所选备份中。</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</translation>
        </message>
        <message numerus="yes">
            <source>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</source>
            <translation>
                <numerusform>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</numerusform>
                <numerusform>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</source>
            <translation>
                <numerusform>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</numerusform>
                <numerusform>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</numerusform>
            </translation>
        </message>
        <message>
            <source>原来的数据库中的样本都在恢复的数据中。</source>
            <translation>原来的数据库中的样本都在恢复的数据中。</translation>
        </message>
        <message numerus="yes">
            <source>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</source>
            <translation>
                <numerusform>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</numerusform>
                <numerusform>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</numerusform>
            </translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

现在的数据库将保留为 %2。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>用 %1 替换整个数据库吗?

现在的数据库将保留为 %2。替换后软件会退出, 下次启动时使用恢复的数据。</translation>
        </message>
    </context>
    <context>
        <name>DatabaseBackup</name>
        <message>
            <source>不能备份到正在使用的数据库文件</source>
            <translation>不能备份到正在使用的数据库文件</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>文件不存在</translation>
        </message>
        <message>
            <source>这是正在使用的数据库文件</source>
            <translation>这是正在使用的数据库文件</translation>
        </message>
        <message>
            <source>磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上的文件夹后再试。</source>
            <translation>磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上的文件夹后再试。</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 无法备份。请用最近的备份恢复数据。</source>
            <translation>数据库文件已损坏, 无法备份。请用最近的备份恢复数据。</translation>
        </message>
        <message>
            <source>数据库正忙, 备份没有完成。请稍后再试。</source>
            <translation>数据库正忙, 备份没有完成。请稍后再试。</translation>
        </message>
        <message>
            <source>无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。</source>
            <translation>无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。</translation>
        </message>
        <message>
            <source>文件名不能含有双引号 (")。请换一个文件名。</source>
            <translation>文件名不能含有双引号 (")。请换一个文件名。</translation>
        </message>
        <message>
            <source>文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的文件名。</source>
            <translation>文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的文件名。</translation>
        </message>
        <message>
            <source>无法读取数据库文件。</source>
            <translation>无法读取数据库文件。</translation>
        </message>
        <message>
            <source>所选文件已损坏</source>
            <translation>所选文件已损坏</translation>
        </message>
        <message>
            <source>所选文件不是本软件的数据库备份</source>
            <translation>所选文件不是本软件的数据库备份</translation>
        </message>
        <message>
            <source>所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹不能写入。
请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里恢复。</source>
            <translation>所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹不能写入。
请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里恢复。</translation>
        </message>
        <message>
            <source>所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。
本软件无法使用它, 请用更新版本的本软件恢复它。</source>
            <translation>所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。
本软件无法使用它, 请用更新版本的本软件恢复它。</translation>
        </message>
        <message>
            <source>写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。
请再试一次, 或选择另一个磁盘上的文件夹。</source>
            <translation>写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。
请再试一次, 或选择另一个磁盘上的文件夹。</translation>
        </message>
        <message>
            <source>读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查磁盘。</translation>
        </message>
        <message>
            <source>备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个文件可能丢失。
请检查磁盘, 或再备份一次到另一个磁盘。</source>
            <translation>备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个文件可能丢失。
请检查磁盘, 或再备份一次到另一个磁盘。</translation>
        </message>
        <message>
            <source>读取所选文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。</source>
            <translation>读取所选文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。</translation>
        </message>
        <message>
            <source>数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。</source>
            <translation>数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。</translation>
        </message>
        <message>
            <source>数据库正忙, 恢复没有完成。请稍后再试。</source>
            <translation>数据库正忙, 恢复没有完成。请稍后再试。</translation>
        </message>
        <message>
            <source>在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取正常。
请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。</source>
            <translation>在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取正常。
请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。</source>
            <translation>无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。</translation>
        </message>
        <message>
            <source>复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查数据库和备份所在的磁盘。</source>
            <translation>复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查数据库和备份所在的磁盘。</translation>
        </message>
        <message>
            <source>复制所选文件时磁盘出错。这不表示所选文件已损坏。
请再试一次; 如果仍然出错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。</source>
            <translation>复制所选文件时磁盘出错。这不表示所选文件已损坏。
请再试一次; 如果仍然出错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。</translation>
        </message>
    </context>
    <context>
        <name>DatabaseFileCheck</name>
        <message>
            <source>不是数据库文件 (这是一个文件夹)</source>
            <translation>不是数据库文件 (这是一个文件夹)</translation>
        </message>
        <message>
            <source>文件是空的 (0 字节)</source>
            <translation>文件是空的 (0 字节)</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节)</source>
            <translation>文件被截断 (%1 字节)</translation>
        </message>
        <message>
            <source>文件头已损坏</source>
            <translation>文件头已损坏</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节, 应有 %2 字节)</source>
            <translation>文件被截断 (%1 字节, 应有 %2 字节)</translation>
        </message>
        <message>
            <source>不是本软件的数据库文件</source>
            <translation>不是本软件的数据库文件</translation>
        </message>
        <message>
            <source>无法读取: 没有读取这个文件的权限</source>
            <translation>无法读取: 没有读取这个文件的权限</translation>
        </message>
        <message>
            <source>无法读取这个文件</source>
            <translation>无法读取这个文件</translation>
        </message>
        <message>
            <source>不是普通的文件 (可能是管道或设备), 无法从中读取数据库</source>
            <translation>不是普通的文件 (可能是管道或设备), 无法从中读取数据库</translation>
        </message>
        <message>
            <source>读取这个文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>读取这个文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查磁盘。</translation>
        </message>
    </context>
    <context>
        <name>DicQuickManageDlg</name>
        <message>
            <source>新增</source>
            <translation>新增</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>放弃修改</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>确定删除当前行</source>
            <translation>确定删除当前行</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>保存失败</translation>
        </message>
        <message>
            <source>这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。</source>
            <translation>这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。</translation>
        </message>
        <message>
            <source>数据库没有接受这次修改。请检查输入的内容, 然后再保存。</source>
            <translation>数据库没有接受这次修改。请检查输入的内容, 然后再保存。</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message numerus="yes">
            <source>已保存 %n 个条目。</source>
            <translation>
                <numerusform>已保存 %n 个条目。</numerusform>
                <numerusform>已保存 %n 个条目。</numerusform>
            </translation>
        </message>
        <message>
            <source>没有内容的新行没有保存。</source>
            <translation>没有内容的新行没有保存。</translation>
        </message>
        <message numerus="yes">
            <source>另外 %n 个条目已经保存。</source>
            <translation>
                <numerusform>另外 %n 个条目已经保存。</numerusform>
                <numerusform>另外 %n 个条目已经保存。</numerusform>
            </translation>
        </message>
        <message>
            <source>已保存字典</source>
            <translation>已保存字典</translation>
        </message>
    </context>
    <context>
        <name>DownloadProgressDialog</name>
        <message>
            <source>下载中</source>
            <translation>下载中</translation>
        </message>
    </context>
    <context>
        <name>ExitDialog</name>
        <message>
            <source>退出</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>确认退出程序</source>
            <translation>确认退出程序</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>HospitalSetDialog</name>
        <message>
            <source>医院名称</source>
            <translation>医院名称</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>医院Logo</source>
            <translation>医院Logo</translation>
        </message>
        <message>
            <source>上传</source>
            <translation>上传</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>请选择.png格式图片上传</source>
            <translation>请选择.png格式图片上传</translation>
        </message>
        <message>
            <source>医院表中没有记录</source>
            <translation>医院表中没有记录</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>保存失败</translation>
        </message>
        <message>
            <source>上传Logo失败</source>
            <translation>上传Logo失败</translation>
        </message>
        <message>
            <source>请选择公司Logo</source>
            <translation>请选择公司Logo</translation>
        </message>
        <message>
            <source>所选文件不是可以读取的图片。</source>
            <translation>所选文件不是可以读取的图片。</translation>
        </message>
        <message>
            <source>图片太大：最多 %1 百万像素、%2 MB。</source>
            <translation>图片太大：最多 %1 百万像素、%2 MB。</translation>
        </message>
        <message>
            <source>原有的Logo保持不变。</source>
            <translation>原有的Logo保持不变。</translation>
        </message>
    </context>
    <context>
        <name>InstallerLauncher</name>
        <message>
            <source>找不到安装程序 %1</source>
            <translation>找不到安装程序 %1</translation>
        </message>
        <message>
            <source>安装程序 %1 校验失败</source>
            <translation>安装程序 %1 校验失败</translation>
        </message>
        <message>
            <source>无法启动安装程序 %1</source>
            <translation>无法启动安装程序 %1</translation>
        </message>
    </context>
    <context>
        <name>KeptResultsNote</name>
        <message>
            <source>%1 质控 %2</source>
            <translation>%1 质控 %2</translation>
        </message>
        <message>
            <source>磁盘已满</source>
            <translation>磁盘已满</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用</source>
            <translation>数据库正被另一个程序占用</translation>
        </message>
        <message>
            <source>数据库文件已损坏</source>
            <translation>数据库文件已损坏</translation>
        </message>
        <message>
            <source>数据库没有接受</source>
            <translation>数据库没有接受</translation>
        </message>
        <message>
            <source>、</source>
            <translation>、</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</numerusform>
                <numerusform>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</numerusform>
            </translation>
        </message>
        <message>
            <source>，</source>
            <translation>，</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试 (%1)：</source>
            <translation>
                <numerusform>%n 个结果未能保存，将自动重试 (%1)：</numerusform>
                <numerusform>%n 个结果未能保存，将自动重试 (%1)：</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 (分析仪 %2)</source>
            <translation>%1 (分析仪 %2)</translation>
        </message>
        <message>
            <source>，未能暂存到磁盘</source>
            <translation>，未能暂存到磁盘</translation>
        </message>
        <message numerus="yes">
            <source>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</source>
            <translation>
                <numerusform>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</numerusform>
                <numerusform>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</numerusform>
            </translation>
        </message>
        <message>
            <source>请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。</source>
            <translation>请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</numerusform>
                <numerusform>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>另有 %n 个，详见日志</source>
            <translation>
                <numerusform>另有 %n 个，详见日志</numerusform>
                <numerusform>另有 %n 个，详见日志</numerusform>
            </translation>
        </message>
        <message>
            <source>磁盘读写出错</source>
            <translation>磁盘读写出错</translation>
        </message>
        <message>
            <source>数据库文件不能写入 (没有写入它的权限)</source>
            <translation>数据库文件不能写入 (没有写入它的权限)</translation>
        </message>
        <message>
            <source>数据库所在的文件夹不能写入 (没有写入它的权限)</source>
            <translation>数据库所在的文件夹不能写入 (没有写入它的权限)</translation>
        </message>
        <message>
            <source>数据库所在的磁盘只能读取</source>
            <translation>数据库所在的磁盘只能读取</translation>
        </message>
        <message>
            <source>数据库文件不能读取 (没有读取它的权限)</source>
            <translation>数据库文件不能读取 (没有读取它的权限)</translation>
        </message>
        <message>
            <source>数据库出错，正在检查数据库文件</source>
            <translation>数据库出错，正在检查数据库文件</translation>
        </message>
    </context>
    <context>
        <name>LISComInterface</name>
        <message>
            <source>打开LIS串口失败</source>
            <translation>打开LIS串口失败</translation>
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
            <translation>请选择语言:</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>语言选择</translation>
        </message>
    </context>
    <context>
        <name>LisDeliveryLabel</name>
        <message numerus="yes">
            <source>自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送</source>
            <translation>
                <numerusform>自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送</numerusform>
                <numerusform>自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送</numerusform>
            </translation>
        </message>
        <message>
            <source>LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口</source>
            <translation>LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口</translation>
        </message>
        <message>
            <source>LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中重新选择端口</source>
            <translation>LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中重新选择端口</translation>
        </message>
    </context>
    <context>
        <name>LisSelDialog</name>
        <message>
            <source>LIS系统：</source>
            <translation>LIS系统：</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>波特率：</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>LIS系统设置</translation>
        </message>
        <message>
            <source>LIS串口打开失败,串口正忙</source>
            <translation>LIS串口打开失败,串口正忙</translation>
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
            <translation>登录</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>登录口令</source>
            <translation>登录口令</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>大写锁定已打开</translation>
        </message>
        <message>
            <source>无线登录</source>
            <translation>无线登录</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>请输入正确设备编号</translation>
        </message>
        <message>
            <source>请输入登录口令</source>
            <translation>请输入登录口令</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>密码失效，请重新输入密码</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>登录失败，请检查网络连接</translation>
        </message>
        <message>
            <source>登录失败，口令错误</source>
            <translation>登录失败，口令错误</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>确定删除?</translation>
        </message>
        <message>
            <source>无法重新连接设备 %1，请重新登录</source>
            <translation>无法重新连接设备 %1，请重新登录</translation>
        </message>
    </context>
    <context>
        <name>LoginInWidget</name>
        <message>
            <source>登录即视为同意《隐私政策》</source>
            <translation>登录即视为同意《隐私政策》</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>登录</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>动态码</source>
            <translation>动态码</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>大写锁定已打开</translation>
        </message>
        <message>
            <source>云连接</source>
            <translation>云连接</translation>
        </message>
        <message>
            <source>数据线直连</source>
            <translation>数据线直连</translation>
        </message>
        <message>
            <source>局域网连接</source>
            <translation>局域网连接</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>请输入正确设备编号</translation>
        </message>
        <message>
            <source>请输入登录动态码</source>
            <translation>请输入登录动态码</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>密码失效，请重新输入密码</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>登录失败，请检查网络连接</translation>
        </message>
        <message>
            <source>登录失败，动态码错误</source>
            <translation>登录失败，动态码错误</translation>
        </message>
        <message>
            <source>当前连接设备  %1</source>
            <translation>当前连接设备  %1</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>确定删除?</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Velqor检验数据管理软件</source>
            <translation>Velqor检验数据管理软件</translation>
        </message>
        <message>
            <source>查找设备</source>
            <translation>查找设备</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>同步</translation>
        </message>
        <message>
            <source>设备切换</source>
            <translation>设备切换</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>数据备份</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>结果查询</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>系统设置</translation>
        </message>
        <message>
            <source>帮助</source>
            <translation>帮助</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>当前实时连接已经断开，请重新登录</source>
            <translation>当前实时连接已经断开，请重新登录</translation>
        </message>
        <message>
            <source>没有可用的串口</source>
            <translation>没有可用的串口</translation>
        </message>
        <message>
            <source>局域网中IP地址为：%1的计算机上存在正在运行的服务</source>
            <translation>局域网中IP地址为：%1的计算机上存在正在运行的服务</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>更新成功！</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>更新失败！</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果未能保存：%2</source>
            <translation>分析仪 %1 的结果未能保存：%2</translation>
        </message>
        <message>
            <source>正在查找局域网中的其他服务器…</source>
            <translation>正在查找局域网中的其他服务器…</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果已保存，但%2</source>
            <translation>分析仪 %1 的结果已保存，但%2</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>LIS系统设置</translation>
        </message>
        <message>
            <source>天</source>
            <translation>天</translation>
        </message>
        <message>
            <source>女</source>
            <translation>女</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>岁</translation>
        </message>
        <message>
            <source>月</source>
            <translation>月</translation>
        </message>
        <message>
            <source>男</source>
            <translation>男</translation>
        </message>
    </context>
    <context>
        <name>NewVersionNotice</name>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>发现新版本。</source>
            <translation>发现新版本。</translation>
        </message>
        <message>
            <source>开始更新</source>
            <translation>开始更新</translation>
        </message>
    </context>
    <context>
        <name>OpenRefusal</name>
        <message>
            <source>这个文件不能写入 (没有写入它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>这个文件不能写入 (没有写入它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</translation>
        </message>
        <message>
            <source>它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立它的日志文件。
请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。</source>
            <translation>它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立它的日志文件。
请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。</translation>
        </message>
        <message>
            <source>它所在的磁盘只能读取, 不能写入 (文件夹 %1)。
请把数据文件夹放在可以写入的磁盘上, 再启动软件。</source>
            <translation>它所在的磁盘只能读取, 不能写入 (文件夹 %1)。
请把数据文件夹放在可以写入的磁盘上, 再启动软件。</translation>
        </message>
        <message>
            <source>这个文件不能读取 (没有读取它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>这个文件不能读取 (没有读取它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</translation>
        </message>
        <message>
            <source>读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。
请再启动一次软件; 如果仍然出错, 请检查磁盘。</source>
            <translation>读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。
请再启动一次软件; 如果仍然出错, 请检查磁盘。</translation>
        </message>
        <message>
            <source>它所在的磁盘已满 (文件夹 %1)。
请腾出磁盘空间, 再启动软件。</source>
            <translation>它所在的磁盘已满 (文件夹 %1)。
请腾出磁盘空间, 再启动软件。</translation>
        </message>
        <message>
            <source>另一个程序正在使用这个文件。
请关闭那个程序, 再启动软件。</source>
            <translation>另一个程序正在使用这个文件。
请关闭那个程序, 再启动软件。</translation>
        </message>
        <message>
            <source>这个文件已损坏, 无法使用。
详情已写入日志。</source>
            <translation>这个文件已损坏, 无法使用。
详情已写入日志。</translation>
        </message>
        <message>
            <source>数据库引擎没有接受这个文件。
详情已写入日志; 请联系技术支持并提供日志文件。</source>
            <translation>数据库引擎没有接受这个文件。
详情已写入日志; 请联系技术支持并提供日志文件。</translation>
        </message>
    </context>
    <context>
        <name>PatientInfoWidget</name>
        <message>
            <source>检测日期</source>
            <translation>检测日期</translation>
        </message>
        <message>
            <source>病    区</source>
            <translation>病    区</translation>
        </message>
        <message>
            <source>病 历 号</source>
            <translation>病 历 号</translation>
        </message>
        <message>
            <source>姓    名</source>
            <translation>姓    名</translation>
        </message>
        <message>
            <source>身 份 证</source>
            <translation>身 份 证</translation>
        </message>
        <message>
            <source>性    别</source>
            <translation>性    别</translation>
        </message>
        <message>
            <source>年    龄</source>
            <translation>年    龄</translation>
        </message>
        <message>
            <source>科    别</source>
            <translation>科    别</translation>
        </message>
        <message>
            <source>床    号</source>
            <translation>床    号</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>样本类型</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>送检者</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>送检时间</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>检验者</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>审核者</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>临床诊断</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>检验备注</translation>
        </message>
        <message>
            <source>请选中病例信息后再编辑检验信息，并保存</source>
            <translation>请选中病例信息后再编辑检验信息，并保存</translation>
        </message>
        <message>
            <source>检验信息</source>
            <translation>检验信息</translation>
        </message>
        <message>
            <source>病历信息</source>
            <translation>病历信息</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>检验结果</translation>
        </message>
        <message>
            <source>"*"表示该项目超出试剂线性范围</source>
            <translation>"*"表示该项目超出试剂线性范围</translation>
        </message>
        <message>
            <source>低于参考范围下限</source>
            <translation>低于参考范围下限</translation>
        </message>
        <message>
            <source>高于参考范围上限</source>
            <translation>高于参考范围上限</translation>
        </message>
        <message>
            <source>未出值</source>
            <translation>未出值</translation>
        </message>
        <message>
            <source>增加其他设备检验的项目</source>
            <translation>增加其他设备检验的项目</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>显示全部</source>
            <translation>显示全部</translation>
        </message>
        <message>
            <source>打印(F2)</source>
            <translation>打印(F2)</translation>
        </message>
        <message>
            <source>打印预览(V)</source>
            <translation>打印预览(V)</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>勾选全部</translation>
        </message>
        <message>
            <source>合并报告</source>
            <translation>合并报告</translation>
        </message>
        <message>
            <source>删除报告</source>
            <translation>删除报告</translation>
        </message>
        <message>
            <source>增加项目</source>
            <translation>增加项目</translation>
        </message>
        <message>
            <source>LIS上传</source>
            <translation>LIS上传</translation>
        </message>
        <message>
            <source>删 除</source>
            <translation>删 除</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>请选择两个以上检验病例</source>
            <translation>请选择两个以上检验病例</translation>
        </message>
        <message>
            <source>没有病例可以删除</source>
            <translation>没有病例可以删除</translation>
        </message>
        <message>
            <source>样本未保存: %1</source>
            <translation>样本未保存: %1</translation>
        </message>
        <message>
            <source>样本未删除: %1</source>
            <translation>样本未删除: %1</translation>
        </message>
        <message>
            <source>确定删除勾选的 %1 个样本吗?
%2
样本的全部检验结果将一并删除。
删除后无法恢复。</source>
            <translation>确定删除勾选的 %1 个样本吗?
%2
样本的全部检验结果将一并删除。
删除后无法恢复。</translation>
        </message>
        <message numerus="yes">
            <source>上方有 %n 个新样本</source>
            <translation>
                <numerusform>上方有 %n 个新样本</numerusform>
                <numerusform>上方有 %n 个新样本</numerusform>
            </translation>
        </message>
        <message>
            <source>显示最新的样本</source>
            <translation>显示最新的样本</translation>
        </message>
        <message>
            <source>已保存 样本 %1</source>
            <translation>已保存 样本 %1</translation>
        </message>
    </context>
    <context>
        <name>PatientLisUploader</name>
        <message>
            <source>LIS数据发送失败，请检查LIS连接</source>
            <translation>LIS数据发送失败，请检查LIS连接</translation>
        </message>
        <message>
            <source>LIS数据已发送</source>
            <translation>LIS数据已发送</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>打开LIS串口失败</translation>
        </message>
        <message>
            <source>请先勾选或选中要上传的样本</source>
            <translation>请先勾选或选中要上传的样本</translation>
        </message>
        <message numerus="yes">
            <source>已发送 %n 个样本:</source>
            <translation>
                <numerusform>已发送 %n 个样本:</numerusform>
                <numerusform>已发送 %n 个样本:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本:</source>
            <translation>
                <numerusform>未能发送 %n 个样本:</numerusform>
                <numerusform>未能发送 %n 个样本:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本，请检查LIS连接:</source>
            <translation>
                <numerusform>未能发送 %n 个样本，请检查LIS连接:</numerusform>
                <numerusform>未能发送 %n 个样本，请检查LIS连接:</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>PatientOutputController</name>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>报表准备失败：%1</source>
            <translation>报表准备失败：%1</translation>
        </message>
        <message>
            <source>选中的样本没有可打印的检验项目</source>
            <translation>选中的样本没有可打印的检验项目</translation>
        </message>
        <message>
            <source>报表预览失败：%1</source>
            <translation>报表预览失败：%1</translation>
        </message>
        <message>
            <source>报表打印失败：%1</source>
            <translation>报表打印失败：%1</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>正在准备 %1 个样本的报表</source>
            <translation>正在准备 %1 个样本的报表</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>报表没有病人数据</translation>
        </message>
    </context>
    <context>
        <name>PatientTestDelegate</name>
        <message>
            <source>该项目已存在！</source>
            <translation>该项目已存在！</translation>
        </message>
        <message>
            <source>输入格式错误！xx -- xx</source>
            <translation>输入格式错误！xx -- xx</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
    </context>
    <context>
        <name>PatientTestSqlTableModel</name>
        <message>
            <source>阴性</source>
            <translation>阴性</translation>
        </message>
        <message>
            <source>阳性</source>
            <translation>阳性</translation>
        </message>
        <message>
            <source>假阴性</source>
            <translation>假阴性</translation>
        </message>
        <message>
            <source>假阳性</source>
            <translation>假阳性</translation>
        </message>
    </context>
    <context>
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>隐私政策</translation>
        </message>
    </context>
    <context>
        <name>PrintSetDialog</name>
        <message>
            <source>A5纵向打印</source>
            <translation>A5纵向打印</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>A5横向打印</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>A4打印</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>姓名</source>
            <translation>姓名</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>性别</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>年龄</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>病历号</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>科室</translation>
        </message>
        <message>
            <source>病区</source>
            <translation>病区</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>样本类型</translation>
        </message>
        <message>
            <source>床号</source>
            <translation>床号</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>诊断信息</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>盘片批号</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>项目名称</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>检验结果</translation>
        </message>
        <message>
            <source>结果提示</source>
            <translation>结果提示</translation>
        </message>
        <message>
            <source>参考范围</source>
            <translation>参考范围</translation>
        </message>
        <message>
            <source>参考单位</source>
            <translation>参考单位</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>送检时间</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>检验时间</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>打印时间</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>送检者</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>检验者</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>审核者</translation>
        </message>
        <message>
            <source>备注</source>
            <translation>备注</translation>
        </message>
        <message>
            <source>注：本次检验结果仅对该样本负责</source>
            <translation>注：本次检验结果仅对该样本负责</translation>
        </message>
        <message>
            <source>检验报告单</source>
            <translation>检验报告单</translation>
        </message>
        <message>
            <source>生化检验报告单</source>
            <translation>生化检验报告单</translation>
        </message>
        <message>
            <source>演示用检测结果</source>
            <translation>演示用检测结果</translation>
        </message>
        <message>
            <source>备注：'*' 该检测项目，非本机检测项目</source>
            <translation>备注：'*' 该检测项目，非本机检测项目</translation>
        </message>
        <message>
            <source>样本状态:</source>
            <translation>样本状态:</translation>
        </message>
        <message>
            <source>阴性</source>
            <translation>阴性</translation>
        </message>
        <message>
            <source>阳性</source>
            <translation>阳性</translation>
        </message>
        <message>
            <source>假阴性</source>
            <translation>假阴性</translation>
        </message>
        <message>
            <source>假阳性</source>
            <translation>假阳性</translation>
        </message>
        <message>
            <source>中文名称</source>
            <translation>中文名称</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>数据库驱动 %1 不可用</source>
            <translation>数据库驱动 %1 不可用</translation>
        </message>
        <message>
            <source>助记符</source>
            <translation>助记符</translation>
        </message>
        <message>
            <source>参考下限</source>
            <translation>参考下限</translation>
        </message>
        <message>
            <source>参考上限</source>
            <translation>参考上限</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>检测时间</source>
            <translation>检测时间</translation>
        </message>
        <message>
            <source>质控结果</source>
            <translation>质控结果</translation>
        </message>
        <message>
            <source>标本类型</source>
            <translation>标本类型</translation>
        </message>
        <message>
            <source>名称</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>临床诊断</translation>
        </message>
        <message>
            <source>年龄下限</source>
            <translation>年龄下限</translation>
        </message>
        <message>
            <source>年龄上限</source>
            <translation>年龄上限</translation>
        </message>
        <message>
            <source>缺少时区数据 Asia/Shanghai，请安装 tzdata</source>
            <translation>缺少时区数据 Asia/Shanghai，请安装 tzdata</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1: %2</source>
            <translation>无法打开数据库文件 %1: %2</translation>
        </message>
        <message>
            <source>质控检验报告单</source>
            <translation>质控检验报告单</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>质控批号</translation>
        </message>
        <message>
            <source>检验日期</source>
            <translation>检验日期</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>日期</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>盘片种类</translation>
        </message>
        <message>
            <source>项目单位</source>
            <translation>项目单位</translation>
        </message>
        <message>
            <source>质控项目</source>
            <translation>质控项目</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>靶值</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>标准差</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>质控日期</translation>
        </message>
        <message>
            <source>至</source>
            <translation>至</translation>
        </message>
        <message>
            <source>无法读取质控图图片 %1</source>
            <translation>无法读取质控图图片 %1</translation>
        </message>
        <message>
            <source>检查发现至少 %1 处错误</source>
            <translation>检查发现至少 %1 处错误</translation>
        </message>
        <message>
            <source>检查发现 %1 处错误</source>
            <translation>检查发现 %1 处错误</translation>
        </message>
        <message>
            <source>数据库文件 %1 已损坏。
%2, 已存的结果可能无法读取。

请尽快用 "数据备份" 中的 "数据恢复" 恢复最近的一个备份。
详情已写入日志。</source>
            <translation>数据库文件 %1 已损坏。
%2, 已存的结果可能无法读取。

请尽快用 "数据备份" 中的 "数据恢复" 恢复最近的一个备份。
详情已写入日志。</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘无法读取。
这不表示文件已损坏, 已存的结果没有改变。

请稍后再试 (下次启动时会再次检查), 并检查磁盘。
详情已写入日志。</source>
            <translation>检查数据库文件 %1 时, 磁盘无法读取。
这不表示文件已损坏, 已存的结果没有改变。

请稍后再试 (下次启动时会再次检查), 并检查磁盘。
详情已写入日志。</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。
请检查磁盘。
详情已写入日志。</source>
            <translation>检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。
请检查磁盘。
详情已写入日志。</translation>
        </message>
        <message>
            <source>  质控图</source>
            <translation>  质控图</translation>
        </message>
        <message>
            <source>天</source>
            <translation>天</translation>
        </message>
        <message>
            <source>女</source>
            <translation>女</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>岁</translation>
        </message>
        <message>
            <source>无法切换到预写日志模式</source>
            <translation>无法切换到预写日志模式</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1:
%2</source>
            <translation>无法打开数据库文件 %1:
%2</translation>
        </message>
        <message>
            <source>月</source>
            <translation>月</translation>
        </message>
        <message>
            <source>未知</source>
            <translation>未知</translation>
        </message>
        <message>
            <source>男</source>
            <translation>男</translation>
        </message>
    </context>
    <context>
        <name>QcChartDialog</name>
        <message>
            <source>质控图</source>
            <translation>质控图</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>质控日期</translation>
        </message>
        <message>
            <source>至</source>
            <translation>至</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>盘片种类</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>质控批号</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>项目名称</translation>
        </message>
        <message>
            <source>打印模式为A4打印</source>
            <translation>打印模式为A4打印</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>查询</translation>
        </message>
        <message>
            <source>预览</source>
            <translation>预览</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>检测记录已经超过40条，请重新设定质控日期!</source>
            <translation>检测记录已经超过40条，请重新设定质控日期!</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>无法保存质控图图片 %1</source>
            <translation>无法保存质控图图片 %1</translation>
        </message>
        <message>
            <source>暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。</source>
            <translation>暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果，现为设备 %2。</source>
            <translation>此日期范围内没有设备 %1 的质控结果，现为设备 %2。</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果。</source>
            <translation>此日期范围内没有设备 %1 的质控结果。</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。</source>
            <translation>设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果。</source>
            <translation>设备 %1 在此日期范围内没有%2 %3 的质控结果。</translation>
        </message>
    </context>
    <context>
        <name>QcChartReportDriver</name>
        <message>
            <source>质控图的靶值或标准差无法绘制，不能打印质控图报告</source>
            <translation>质控图的靶值或标准差无法绘制，不能打印质控图报告</translation>
        </message>
    </context>
    <context>
        <name>QcManagerDialog</name>
        <message>
            <source>质控参数</source>
            <translation>质控参数</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>项目名称</translation>
        </message>
        <message>
            <source>靶 值</source>
            <translation>靶 值</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>标准差</translation>
        </message>
        <message>
            <source>单 位</source>
            <translation>单 位</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>盘片种类</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>质控批号</translation>
        </message>
        <message>
            <source>查看</source>
            <translation>查看</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>保存失败</translation>
        </message>
        <message>
            <source>%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。</translation>
        </message>
        <message>
            <source>%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。</translation>
        </message>
        <message>
            <source>已保存质控参数</source>
            <translation>已保存质控参数</translation>
        </message>
    </context>
    <context>
        <name>QcResultReportTemplate</name>
        <message>
            <source>报表没有质控数据</source>
            <translation>报表没有质控数据</translation>
        </message>
    </context>
    <context>
        <name>QcTestDelegate</name>
        <message>
            <source>未输入质控结果，结果未修改。</source>
            <translation>未输入质控结果，结果未修改。</translation>
        </message>
        <message>
            <source>“%1”不是有效的质控结果，结果未修改。</source>
            <translation>“%1”不是有效的质控结果，结果未修改。</translation>
        </message>
        <message>
            <source>请输入 %1 至 %2 之间的数值。</source>
            <translation>请输入 %1 至 %2 之间的数值。</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>保存失败</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>报表没有可输出的页面</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>无法打开输出设备</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>无法开始新的一页</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>输出未能完成</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>无法写入文件 %1</translation>
        </message>
    </context>
    <context>
        <name>ReportObject</name>
        <message>
            <source>报表函数声明无效: %1</source>
            <translation>报表函数声明无效: %1</translation>
        </message>
        <message>
            <source>找不到报表模板 "%1"</source>
            <translation>找不到报表模板 "%1"</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>报表模板 "%1" 中没有组件 "%2"</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>没有载入报表模板</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>报表数据读取失败 (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>报表没有可显示的页面</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>打印预览</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>报表没有可打印的页面</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>打印失败: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>没有可用的打印机</translation>
        </message>
        <message>
            <source>报表预览失败</source>
            <translation>报表预览失败</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>正在打印 %1 页</source>
            <translation>正在打印 %1 页</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
    </context>
    <context>
        <name>ReportPreviewDialog</name>
        <message>
            <source>打印</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>适合宽度</source>
            <translation>适合宽度</translation>
        </message>
        <message>
            <source>适合页面</source>
            <translation>适合页面</translation>
        </message>
        <message>
            <source>放大</source>
            <translation>放大</translation>
        </message>
        <message>
            <source>缩小</source>
            <translation>缩小</translation>
        </message>
        <message>
            <source>第一页</source>
            <translation>第一页</translation>
        </message>
        <message>
            <source>上一页</source>
            <translation>上一页</translation>
        </message>
        <message>
            <source>下一页</source>
            <translation>下一页</translation>
        </message>
        <message>
            <source>最后一页</source>
            <translation>最后一页</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>停止准备其余的页面</source>
            <translation>停止准备其余的页面</translation>
        </message>
        <message>
            <source>正在准备报表：%1 / %2 个样本</source>
            <translation>正在准备报表：%1 / %2 个样本</translation>
        </message>
        <message>
            <source>报表未准备完：只有前 %1 页</source>
            <translation>报表未准备完：只有前 %1 页</translation>
        </message>
    </context>
    <context>
        <name>RestoreCopy</name>
        <message>
            <source>本软件无法使用所选文件: 它的数据表与本软件需要的不符</source>
            <translation>本软件无法使用所选文件: 它的数据表与本软件需要的不符</translation>
        </message>
        <message>
            <source>没有可以恢复的文件</source>
            <translation>没有可以恢复的文件</translation>
        </message>
        <message>
            <source>数据库的日志没有写回数据库文件</source>
            <translation>数据库的日志没有写回数据库文件</translation>
        </message>
        <message>
            <source>无法保留原来的数据库文件 (磁盘可能已满)</source>
            <translation>无法保留原来的数据库文件 (磁盘可能已满)</translation>
        </message>
        <message>
            <source>无法移开原来的数据库日志</source>
            <translation>无法移开原来的数据库日志</translation>
        </message>
        <message>
            <source>无法用所选文件替换数据库文件</source>
            <translation>无法用所选文件替换数据库文件</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹 (磁盘可能已满)</source>
            <translation>无法把所选文件复制到数据库所在的文件夹 (磁盘可能已满)</translation>
        </message>
    </context>
    <context>
        <name>ResultQCDialog</name>
        <message>
            <source>质控结果</source>
            <translation>质控结果</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>勾选全部</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>打印预览</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>质控批号</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>质控日期</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>请勾选需要打印的记录！</source>
            <translation>请勾选需要打印的记录！</translation>
        </message>
    </context>
    <context>
        <name>ResultRecordSink</name>
        <message>
            <source>记录的检测时间或仪器编号无法读取</source>
            <translation>记录的检测时间或仪器编号无法读取</translation>
        </message>
    </context>
    <context>
        <name>SampleStore</name>
        <message>
            <source>数据库中有 %1 条该样本的记录, 应为 1 条, 未保存</source>
            <translation>数据库中有 %1 条该样本的记录, 应为 1 条, 未保存</translation>
        </message>
    </context>
    <context>
        <name>SchemaObjects</name>
        <message>
            <source>触发器</source>
            <translation>触发器</translation>
        </message>
        <message>
            <source>视图</source>
            <translation>视图</translation>
        </message>
        <message>
            <source>数据表</source>
            <translation>数据表</translation>
        </message>
        <message>
            <source>索引</source>
            <translation>索引</translation>
        </message>
        <message>
            <source>数据表定义</source>
            <translation>数据表定义</translation>
        </message>
        <message>
            <source>所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入的结果, 所以本软件不使用这个文件。</source>
            <translation>所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入的结果, 所以本软件不使用这个文件。</translation>
        </message>
    </context>
    <context>
        <name>SchemaSteps</name>
        <message>
            <source>数据库升级步骤 %1 无法开始: %2</source>
            <translation>数据库升级步骤 %1 无法开始: %2</translation>
        </message>
        <message>
            <source>数据库升级步骤 %1 失败, 已撤销: %2</source>
            <translation>数据库升级步骤 %1 失败, 已撤销: %2</translation>
        </message>
        <message>
            <source>数据库缺少数据表 %1</source>
            <translation>数据库缺少数据表 %1</translation>
        </message>
        <message>
            <source>数据表 %1 的第 %2 列应为 %3</source>
            <translation>数据表 %1 的第 %2 列应为 %3</translation>
        </message>
        <message>
            <source>数据表 %1 只复制了 %2 行, 应为 %3 行</source>
            <translation>数据表 %1 只复制了 %2 行, 应为 %3 行</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), 已移至数据表 %2; 每个样本保留最先存入的一行</source>
            <translation>Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), 已移至数据表 %2; 每个样本保留最先存入的一行</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有重复的样本, 未建立唯一键</source>
            <translation>Table_PatientInfo 中有重复的样本, 未建立唯一键</translation>
        </message>
    </context>
    <context>
        <name>SearchDialog</name>
        <message>
            <source>结果查询</source>
            <translation>结果查询</translation>
        </message>
        <message>
            <source>病患查询</source>
            <translation>病患查询</translation>
        </message>
        <message>
            <source>质控查询</source>
            <translation>质控查询</translation>
        </message>
        <message>
            <source>质控图</source>
            <translation>质控图</translation>
        </message>
    </context>
    <context>
        <name>SearchPatientDialog</name>
        <message>
            <source>检测日期</source>
            <translation>检测日期</translation>
        </message>
        <message>
            <source>至</source>
            <translation>至</translation>
        </message>
        <message>
            <source>姓名</source>
            <translation>姓名</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>病历号</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>性别</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>年龄</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>项目名称</translation>
        </message>
        <message>
            <source>结果范围</source>
            <translation>结果范围</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>结果查询</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>查询</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>全部</translation>
        </message>
    </context>
    <context>
        <name>SearchQCDialog</name>
        <message>
            <source>质控查询</source>
            <translation>质控查询</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>设备编号</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>质控批号</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>全部</translation>
        </message>
        <message>
            <source>开始时间</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source>结束时间</source>
            <translation>结束时间</translation>
        </message>
        <message>
            <source>查 询</source>
            <translation>查 询</translation>
        </message>
    </context>
    <context>
        <name>SelectDateDialog</name>
        <message>
            <source>年</source>
            <translation>年</translation>
        </message>
        <message>
            <source>月</source>
            <translation>月</translation>
        </message>
        <message>
            <source>日</source>
            <translation>日</translation>
        </message>
        <message>
            <source>时</source>
            <translation>时</translation>
        </message>
        <message>
            <source>分</source>
            <translation>分</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>长按箭头可快速选择</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>确 认</translation>
        </message>
    </context>
    <context>
        <name>SerialCom</name>
        <message>
            <source>天</source>
            <translation>天</translation>
        </message>
        <message>
            <source>女</source>
            <translation>女</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>岁</translation>
        </message>
        <message>
            <source>月</source>
            <translation>月</translation>
        </message>
        <message>
            <source>男</source>
            <translation>男</translation>
        </message>
    </context>
    <context>
        <name>StepProgressDialog</name>
        <message>
            <source>取消</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>StoreResult</name>
        <message>
            <source>磁盘空间已满, 这一操作没有执行, 数据保持原样。请腾出磁盘空间后再试。</source>
            <translation>磁盘空间已满, 这一操作没有执行, 数据保持原样。请腾出磁盘空间后再试。</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。</source>
            <translation>数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。</source>
            <translation>数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。</translation>
        </message>
        <message>
            <source>数据库没有接受这一操作, 数据保持原样。请再试一次; 如果仍然失败, 请联系技术支持并提供日志文件。</source>
            <translation>数据库没有接受这一操作, 数据保持原样。请再试一次; 如果仍然失败, 请联系技术支持并提供日志文件。</translation>
        </message>
        <message>
            <source>磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。</source>
            <translation>磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。</translation>
        </message>
    </context>
    <context>
        <name>SyncDataDialog</name>
        <message>
            <source>从</source>
            <translation>从</translation>
        </message>
        <message>
            <source>至</source>
            <translation>至</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>同步</translation>
        </message>
        <message>
            <source>已请求 %1 至 %2 的结果</source>
            <translation>已请求 %1 至 %2 的结果</translation>
        </message>
    </context>
    <context>
        <name>SystemDialog</name>
        <message>
            <source>病区</source>
            <translation>病区</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>性别</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>科室</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>样本类型</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>送检者</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>检验者</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>审核者</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>临床诊断</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>检验备注</translation>
        </message>
        <message>
            <source>医院名称</source>
            <translation>医院名称</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>语言选择</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>波特率设置</translation>
        </message>
        <message>
            <source>软件信息</source>
            <translation>软件信息</translation>
        </message>
        <message>
            <source>新增项目</source>
            <translation>新增项目</translation>
        </message>
        <message>
            <source>打印设置</source>
            <translation>打印设置</translation>
        </message>
        <message>
            <source>基础设置</source>
            <translation>基础设置</translation>
        </message>
        <message>
            <source>报告单设置</source>
            <translation>报告单设置</translation>
        </message>
        <message>
            <source>检验信息设置</source>
            <translation>检验信息设置</translation>
        </message>
        <message>
            <source>质控参数</source>
            <translation>质控参数</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>送检时间</translation>
        </message>
        <message>
            <source>打印项目选择</source>
            <translation>打印项目选择</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>LIS系统设置</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>系统设置</translation>
        </message>
        <message>
            <source>送检间隔时间</source>
            <translation>送检间隔时间</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>盘片种类</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>项目名称</translation>
        </message>
        <message>
            <source>是否打印</source>
            <translation>是否打印</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>保存成功！</source>
            <translation>保存成功！</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>保存失败</translation>
        </message>
    </context>
    <context>
        <name>UnsavedEditsQuestion</name>
        <message>
            <source>样本的修改尚未保存:
%1
是否保存修改?</source>
            <translation>样本的修改尚未保存:
%1
是否保存修改?</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>放弃修改</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>取消</translation>
        </message>
    </context>
</TS>
