<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
    <context>
        <name>AboutDialog</name>
        <message>
            <source>版本 </source>
            <translation>Versión </translation>
        </message>
        <message>
            <source>Velqor 医疗科技有限公司</source>
            <translation>Velqor Medical Technology Co., Ltd.</translation>
        </message>
        <message>
            <source>公司地址</source>
            <translation>Dirección</translation>
        </message>
        <message>
            <source>：</source>
            <translation>: </translation>
        </message>
        <message>
            <source>Ravelle 科技园 8 号</source>
            <translation>Parque Científico Ravelle, 8</translation>
        </message>
        <message>
            <source>售后电话:400-000-0000</source>
            <translation>Servicio técnico: 400-000-0000</translation>
        </message>
        <message>
            <source>服务邮箱:service@velqor.example</source>
            <translation>Correo: service@velqor.example</translation>
        </message>
        <message>
            <source>更新软件</source>
            <translation>Actualizar software</translation>
        </message>
        <message>
            <source>《隐私政策》</source>
            <translation>Política de privacidad</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>已经是最新程序</source>
            <translation>Ya tiene la versión más reciente.</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Actualización correcta. El instalador se iniciará al cerrar el programa.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Error en la actualización.</translation>
        </message>
    </context>
    <context>
        <name>AccessInterface</name>
        <message>
            <source>肝功肾功生化九项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Función hepática y renal, 9 pruebas</translation>
        </message>
        <message>
            <source>肝功生化八项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Función hepática, 8 pruebas</translation>
        </message>
        <message>
            <source>肾功生化七项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Función renal, 7 pruebas</translation>
        </message>
        <message>
            <source>电解质七项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Electrolitos, 7 pruebas</translation>
        </message>
        <message>
            <source>演示专用试剂盒</source>
            <translation>Kit de reactivos de demostración</translation>
        </message>
        <message>
            <source>心肌酶五项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Enzimas cardíacas, 5 pruebas</translation>
        </message>
        <message>
            <source>糖脂生化五项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Glucosa y lípidos, 5 pruebas</translation>
        </message>
        <message>
            <source>综合I生化十一项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general I, 11 pruebas</translation>
        </message>
        <message>
            <source>综合II生化八项检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general II, 8 pruebas</translation>
        </message>
        <message>
            <source>临床急诊检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Panel de urgencias</translation>
        </message>
        <message>
            <source>综合I生化十三项冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general I, 13 pruebas</translation>
        </message>
        <message>
            <source>糖脂同型半胱氨酸检查</source>
            <translation>Panel de glucosa, lípidos y homocisteína</translation>
        </message>
        <message>
            <source>肝功肾功检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Función hepática y renal</translation>
        </message>
        <message>
            <source>肝功检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Función hepática</translation>
        </message>
        <message>
            <source>肾功检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Función renal</translation>
        </message>
        <message>
            <source>电解质检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Electrolitos</translation>
        </message>
        <message>
            <source>心肌酶检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Enzimas cardíacas</translation>
        </message>
        <message>
            <source>糖脂检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Glucosa y lípidos</translation>
        </message>
        <message>
            <source>综合I检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general I</translation>
        </message>
        <message>
            <source>综合II检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general II</translation>
        </message>
        <message>
            <source>新临床急诊检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Nuevo panel de urgencias</translation>
        </message>
        <message>
            <source>临床急诊Ⅱ检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Panel de urgencias II</translation>
        </message>
        <message>
            <source>综合Ⅳ检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general IV</translation>
        </message>
        <message>
            <source>综合III检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general III</translation>
        </message>
        <message>
            <source>血氨检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Amoníaco en sangre</translation>
        </message>
        <message>
            <source>综合V检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: Bioquímica general V</translation>
        </message>
        <message>
            <source>CMP检测冻干试剂盒</source>
            <translation>Kit de reactivos liofilizados: CMP</translation>
        </message>
        <message>
            <source>黄疸</source>
            <translation>Ictericia</translation>
        </message>
        <message>
            <source>溶血</source>
            <translation>Hemólisis</translation>
        </message>
        <message>
            <source>脂血</source>
            <translation>Lipemia</translation>
        </message>
        <message>
            <source>数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空数据库开始, 请先把这些文件移到别处。</source>
            <translation>Falta el archivo de la base de datos, pero junto a él hay archivos que dejó una restauración: %1. Para que una base de datos vacía no ocupe su lugar, el programa no se inicia. Cambie el nombre del archivo que desea usar a %2; para empezar con una base de datos vacía, mueva antes estos archivos a otro lugar.</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Día</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Mujer</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Años</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mes</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Masculino</translation>
        </message>
    </context>
    <context>
        <name>BackupFileDialog</name>
        <message>
            <source>备份至</source>
            <translation>Guardar copia en</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Copias de seguridad de la base de datos (*.mdb)</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
    </context>
    <context>
        <name>CloudResultImport</name>
        <message>
            <source>云端结果文档缺少必需的内容，详见日志</source>
            <translation>falta contenido obligatorio en un documento de resultado de la nube; consulte el registro</translation>
        </message>
        <message>
            <source>云端结果文档中超出上限的内容没有保存，详见日志</source>
            <translation>lo que el documento de la nube contenía más allá de los límites no se ha guardado; consulte el registro</translation>
        </message>
    </context>
    <context>
        <name>CloudResultReader</name>
        <message>
            <source>云端结果文档无法读取，详见日志</source>
            <translation>un documento de resultado de la nube no se puede leer; consulte el registro</translation>
        </message>
        <message>
            <source>云端结果文档过大，未保存，详见日志</source>
            <translation>un documento de resultado de la nube es demasiado grande y no se ha guardado; consulte el registro</translation>
        </message>
    </context>
    <context>
        <name>ComSelDialog</name>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>Velocidad:</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Velocidad de transmisión</translation>
        </message>
    </context>
    <context>
        <name>CurveChart</name>
        <message>
            <source>批次</source>
            <translation>Serie</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>Resultado</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Diana</translation>
        </message>
    </context>
    <context>
        <name>DataHandleDialog</name>
        <message>
            <source>数据备份/恢复</source>
            <translation>Copia de seguridad / Restauración</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Copia de seguridad</translation>
        </message>
        <message>
            <source>数据恢复</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>备份至</source>
            <translation>Guardar copia en</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>备份成功</source>
            <translation>Copia de seguridad completada.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>备份失败</source>
            <translation>Error en la copia de seguridad.</translation>
        </message>
        <message>
            <source>选取恢复文件</source>
            <translation>Elija el archivo que restaurar</translation>
        </message>
        <message>
            <source>恢复数据失败</source>
            <translation>No se pudieron restaurar los datos.</translation>
        </message>
        <message>
            <source>恢复数据成功,请重新启动管理平台软件</source>
            <translation>Los datos se restauraron. Vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>恢复数据失败，请重新启动管理平台软件</source>
            <translation>No se pudieron restaurar los datos. Vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>备份文件: %1</source>
            <translation>Archivo de copia: %1</translation>
        </message>
        <message>
            <source>%1 已存在。要替换它吗?</source>
            <translation>%1 ya existe. ¿Desea reemplazarlo?</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Copias de seguridad de la base de datos (*.mdb)</translation>
        </message>
        <message>
            <source>原来的数据库保留为 %1</source>
            <translation>La base de datos anterior se conserva como %1</translation>
        </message>
        <message>
            <source>数据库没有改变。</source>
            <translation>La base de datos no se ha modificado.</translation>
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation>Copiando la base de datos…</translation>
        </message>
        <message>
            <source>正在检查所选文件…</source>
            <translation>Comprobando el archivo elegido…</translation>
        </message>
        <message>
            <source>系统未能确认这次替换已写入磁盘。</source>
            <translation>El sistema no pudo confirmar que el reemplazo se escribiera en el disco.</translation>
        </message>
        <message>
            <source>建议重新启动计算机, 再确认软件打开的是恢复的数据。</source>
            <translation>Se recomienda reiniciar el ordenador y después comprobar que el programa abre los datos restaurados.</translation>
        </message>
        <message>
            <source>备份文件已写入, 但磁盘没有确认</source>
            <translation>El archivo de la copia de seguridad se escribió, pero el disco no lo confirmó</translation>
        </message>
        <message>
            <source>所选备份中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>La muestra más reciente de la copia se analizó el %1; la copia tiene %2 muestras</translation>
        </message>
        <message>
            <source>所选备份中没有样本</source>
            <translation>La copia de seguridad no tiene muestras</translation>
        </message>
        <message>
            <source>现在的数据库中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>la más reciente de la base de datos actual se analizó el %1; tiene %2 muestras</translation>
        </message>
        <message>
            <source>现在的数据库中没有样本</source>
            <translation>la base de datos actual no tiene muestras</translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

%2

现在的数据库将保留为 %3。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>¿Sustituir toda la base de datos por %1?

%2

La base de datos actual se conservará como %3. Después el programa termina; en el próximo inicio usa los datos restaurados.</translation>
        </message>
        <message numerus="yes">
            <source>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</source>
            <translation>
                <numerusform>%n muestra de la base de datos no está en la copia; tras la restauración desaparecerá.</numerusform>
                <numerusform>%n muestras de la base de datos no están en la copia; tras la restauración desaparecerán.</numerusform>
            </translation>
        </message>
        <message>
            <source>现在的数据库中的样本都在所选备份中。</source>
            <translation>Todas las muestras de la base de datos están en la copia.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>No se pudo leer la base de datos actual, así que no se pudieron contar las muestras que la restauración dejaría fuera.</translation>
        </message>
        <message numerus="yes">
            <source>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</source>
            <translation>
                <numerusform>Desde que apareció esta pregunta se guardó %n muestra más, que tampoco está en la copia.</numerusform>
                <numerusform>Desde que apareció esta pregunta se guardaron %n muestras más, que tampoco están en la copia.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</source>
            <translation>
                <numerusform>%n muestra de la base de datos anterior no está en los datos restaurados; sigue en %1.</numerusform>
                <numerusform>%n muestras de la base de datos anterior no están en los datos restaurados; siguen en %1.</numerusform>
            </translation>
        </message>
        <message>
            <source>原来的数据库中的样本都在恢复的数据中。</source>
            <translation>Todas las muestras de la base de datos anterior están en los datos restaurados.</translation>
        </message>
        <message numerus="yes">
            <source>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</source>
            <translation>
                <numerusform>%n de ellas se guardó después de confirmar la restauración y antes de dejar de recibir resultados.</numerusform>
                <numerusform>%n de ellas se guardaron después de confirmar la restauración y antes de dejar de recibir resultados.</numerusform>
            </translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

现在的数据库将保留为 %2。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>¿Sustituir toda la base de datos por %1?

La base de datos actual se conservará como %2. Después el programa se cierra; en el próximo inicio usará los datos restaurados.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseBackup</name>
        <message>
            <source>不能备份到正在使用的数据库文件</source>
            <translation>La copia no puede sobrescribir la base de datos en uso.</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>El archivo no existe.</translation>
        </message>
        <message>
            <source>这是正在使用的数据库文件</source>
            <translation>Esta es la base de datos en uso.</translation>
        </message>
        <message>
            <source>磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上的文件夹后再试。</source>
            <translation>El disco está lleno; la copia de seguridad no se completó. Libere espacio o elija una carpeta en otro disco y vuelva a intentarlo.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 无法备份。请用最近的备份恢复数据。</source>
            <translation>El archivo de la base de datos está dañado y no se puede copiar. Restaure los datos desde la copia de seguridad más reciente.</translation>
        </message>
        <message>
            <source>数据库正忙, 备份没有完成。请稍后再试。</source>
            <translation>La base de datos está ocupada; la copia de seguridad no se completó. Vuelva a intentarlo en un momento.</translation>
        </message>
        <message>
            <source>无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。</source>
            <translation>No se puede escribir en %1. Elija otra carpeta o compruebe el permiso de escritura y el espacio libre en el disco.</translation>
        </message>
        <message>
            <source>文件名不能含有双引号 (")。请换一个文件名。</source>
            <translation>El nombre del archivo no puede contener comillas ("). Elija otro nombre.</translation>
        </message>
        <message>
            <source>文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的文件名。</source>
            <translation>El nombre del archivo es demasiado largo (%1 bytes, como máximo %2; un carácter chino ocupa 3). Elija un nombre más corto.</translation>
        </message>
        <message>
            <source>无法读取数据库文件。</source>
            <translation>No se puede leer el archivo de la base de datos.</translation>
        </message>
        <message>
            <source>所选文件已损坏</source>
            <translation>El archivo elegido está dañado.</translation>
        </message>
        <message>
            <source>所选文件不是本软件的数据库备份</source>
            <translation>El archivo elegido no es una copia de seguridad hecha por este programa.</translation>
        </message>
        <message>
            <source>所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹不能写入。
请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里恢复。</source>
            <translation>No se puede leer el archivo elegido en su carpeta: para leerlo hace falta un archivo temporal a su lado, y en la carpeta no se puede escribir.
Cópielo (con su archivo -wal, si lo hay) a una carpeta en la que se pueda escribir y restaure desde allí.</translation>
        </message>
        <message>
            <source>所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。
本软件无法使用它, 请用更新版本的本软件恢复它。</source>
            <translation>El archivo elegido lo hizo una versión más reciente del programa (versión de la base de datos %1, la de esta versión es %2).
Esta versión no puede usarlo; restáurelo con la versión más reciente del programa.</translation>
        </message>
        <message>
            <source>写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。
请再试一次, 或选择另一个磁盘上的文件夹。</source>
            <translation>El disco falló al escribir en %1; la copia de seguridad no se completó. La base de datos no se vio afectada.
Inténtelo de nuevo o elija una carpeta en otro disco.</translation>
        </message>
        <message>
            <source>读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>No se pudo leer el disco al copiar el archivo de la base de datos; la copia de seguridad no se completó. Esto no significa que la base de datos esté dañada: los resultados guardados no cambiaron.
Inténtelo de nuevo; si vuelve a fallar, revise el disco.</translation>
        </message>
        <message>
            <source>备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个文件可能丢失。
请检查磁盘, 或再备份一次到另一个磁盘。</source>
            <translation>El archivo de la copia de seguridad se escribió entero, pero el sistema no confirmó que llegara al disco; un corte de corriente ahora podría perderlo.
Revise el disco o haga otra copia de seguridad en otro disco.</translation>
        </message>
        <message>
            <source>读取所选文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。</source>
            <translation>No se pudo leer el disco al leer el archivo elegido. Esto no significa que el archivo esté dañado.
Inténtelo de nuevo; si vuelve a fallar, revise el disco (o la memoria USB) donde está, o cópielo a otro disco y restaure desde allí.</translation>
        </message>
        <message>
            <source>数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。</source>
            <translation>El disco de la base de datos está lleno: la copia del archivo elegido no cabe. Libere espacio e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>数据库正忙, 恢复没有完成。请稍后再试。</source>
            <translation>La base de datos está ocupada; la restauración no se completó. Inténtelo más tarde.</translation>
        </message>
        <message>
            <source>在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取正常。
请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。</source>
            <translation>El disco falló al escribir o leer la copia del archivo elegido en la carpeta de la base de datos. El archivo elegido se leyó correctamente.
Inténtelo de nuevo; si vuelve a fallar, revise el disco de la base de datos.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。</source>
            <translation>No se pudo copiar el archivo elegido a la carpeta de la base de datos. Revise el permiso de escritura de esa carpeta y el espacio libre en el disco.</translation>
        </message>
        <message>
            <source>复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查数据库和备份所在的磁盘。</source>
            <translation>Un disco falló al copiar la base de datos; la copia de seguridad no se completó. Esto no significa que la base de datos esté dañada: los resultados guardados no cambiaron.
Inténtelo de nuevo; si vuelve a fallar, revise los discos de la base de datos y de la copia.</translation>
        </message>
        <message>
            <source>复制所选文件时磁盘出错。这不表示所选文件已损坏。
请再试一次; 如果仍然出错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。</source>
            <translation>Un disco falló al copiar el archivo elegido. Esto no significa que el archivo elegido esté dañado.
Inténtelo de nuevo; si vuelve a fallar, revise el disco del archivo elegido y el disco de la carpeta de datos del programa.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseFileCheck</name>
        <message>
            <source>不是数据库文件 (这是一个文件夹)</source>
            <translation>No es un archivo de base de datos (es una carpeta)</translation>
        </message>
        <message>
            <source>文件是空的 (0 字节)</source>
            <translation>El archivo está vacío (0 bytes)</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节)</source>
            <translation>El archivo está truncado (%1 bytes)</translation>
        </message>
        <message>
            <source>文件头已损坏</source>
            <translation>El encabezado del archivo está dañado</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节, 应有 %2 字节)</source>
            <translation>El archivo está truncado (%1 de %2 bytes)</translation>
        </message>
        <message>
            <source>不是本软件的数据库文件</source>
            <translation>No es un archivo de base de datos de este programa</translation>
        </message>
        <message>
            <source>无法读取: 没有读取这个文件的权限</source>
            <translation>No se puede leer: no hay permiso para leer este archivo</translation>
        </message>
        <message>
            <source>无法读取这个文件</source>
            <translation>No se puede leer este archivo</translation>
        </message>
        <message>
            <source>不是普通的文件 (可能是管道或设备), 无法从中读取数据库</source>
            <translation>No es un archivo normal (quizá una tubería o un dispositivo); no se puede leer una base de datos de él</translation>
        </message>
        <message>
            <source>读取这个文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>No se pudo leer el disco al leer este archivo. Esto no significa que el archivo esté dañado.
Inténtelo de nuevo; si vuelve a fallar, revise el disco.</translation>
        </message>
    </context>
    <context>
        <name>DicQuickManageDlg</name>
        <message>
            <source>新增</source>
            <translation>Añadir</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>Descartar cambios</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Salir</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>确定删除当前行</source>
            <translation>¿Eliminar la fila seleccionada?</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Error al guardar.</translation>
        </message>
        <message>
            <source>这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。</source>
            <translation>Esta entrada ya existe; cada entrada solo se puede guardar una vez. Modifique o elimine la fila repetida y vuelva a guardar.</translation>
        </message>
        <message>
            <source>数据库没有接受这次修改。请检查输入的内容, 然后再保存。</source>
            <translation>La base de datos no aceptó este cambio. Revise lo introducido y vuelva a guardar.</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message numerus="yes">
            <source>已保存 %n 个条目。</source>
            <translation>
                <numerusform>%n entrada guardada.</numerusform>
                <numerusform>%n entradas guardadas.</numerusform>
            </translation>
        </message>
        <message>
            <source>没有内容的新行没有保存。</source>
            <translation>Las filas nuevas sin contenido no se han guardado.</translation>
        </message>
        <message numerus="yes">
            <source>另外 %n 个条目已经保存。</source>
            <translation>
                <numerusform>Se ha guardado %n entrada más.</numerusform>
                <numerusform>Se han guardado %n entradas más.</numerusform>
            </translation>
        </message>
        <message>
            <source>已保存字典</source>
            <translation>Diccionario guardado</translation>
        </message>
    </context>
    <context>
        <name>DownloadProgressDialog</name>
        <message>
            <source>下载中</source>
            <translation>Descargando…</translation>
        </message>
    </context>
    <context>
        <name>ExitDialog</name>
        <message>
            <source>退出</source>
            <translation>Salir</translation>
        </message>
        <message>
            <source>确认退出程序</source>
            <translation>¿Seguro que desea salir del programa?</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>HospitalSetDialog</name>
        <message>
            <source>医院名称</source>
            <translation>Nombre del hospital</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>医院Logo</source>
            <translation>Logotipo del hospital</translation>
        </message>
        <message>
            <source>上传</source>
            <translation>Cargar</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>请选择.png格式图片上传</source>
            <translation>Elija una imagen .png para cargar</translation>
        </message>
        <message>
            <source>医院表中没有记录</source>
            <translation>La tabla del hospital no tiene filas.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Error al guardar.</translation>
        </message>
        <message>
            <source>上传Logo失败</source>
            <translation>No se pudo cargar el logotipo.</translation>
        </message>
        <message>
            <source>请选择公司Logo</source>
            <translation>Elija el logotipo</translation>
        </message>
        <message>
            <source>所选文件不是可以读取的图片。</source>
            <translation>El archivo elegido no es una imagen legible.</translation>
        </message>
        <message>
            <source>图片太大：最多 %1 百万像素、%2 MB。</source>
            <translation>La imagen es demasiado grande: como máximo %1 megapíxeles y %2 MB.</translation>
        </message>
        <message>
            <source>原有的Logo保持不变。</source>
            <translation>Se conserva el logotipo actual.</translation>
        </message>
    </context>
    <context>
        <name>InstallerLauncher</name>
        <message>
            <source>找不到安装程序 %1</source>
            <translation>No se encuentra el instalador %1</translation>
        </message>
        <message>
            <source>安装程序 %1 校验失败</source>
            <translation>El instalador %1 no superó la verificación</translation>
        </message>
        <message>
            <source>无法启动安装程序 %1</source>
            <translation>No se puede iniciar el instalador %1</translation>
        </message>
    </context>
    <context>
        <name>KeptResultsNote</name>
        <message>
            <source>%1 质控 %2</source>
            <translation>%1 CC %2</translation>
        </message>
        <message>
            <source>磁盘已满</source>
            <translation>el disco está lleno</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用</source>
            <translation>otro programa está usando la base de datos</translation>
        </message>
        <message>
            <source>数据库文件已损坏</source>
            <translation>el archivo de la base de datos está dañado</translation>
        </message>
        <message>
            <source>数据库没有接受</source>
            <translation>la base de datos no los aceptó</translation>
        </message>
        <message>
            <source>、</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n resultado no se ha podido guardar y se reintenta automáticamente: %1 (analizador %2: %3)</numerusform>
                <numerusform>%n resultados no se han podido guardar y se reintentan automáticamente: %1 (analizador %2: %3)</numerusform>
            </translation>
        </message>
        <message>
            <source>，</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试 (%1)：</source>
            <translation>
                <numerusform>%n resultado no se ha podido guardar y se reintenta automáticamente (%1):</numerusform>
                <numerusform>%n resultados no se han podido guardar y se reintentan automáticamente (%1):</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 (分析仪 %2)</source>
            <translation>%1 (analizador %2)</translation>
        </message>
        <message>
            <source>，未能暂存到磁盘</source>
            <translation>, tampoco conservado en el disco</translation>
        </message>
        <message numerus="yes">
            <source>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</source>
            <translation>
                <numerusform>%n resultado no se ha podido guardar ni en la base de datos ni en el disco y se ha perdido:</numerusform>
                <numerusform>%n resultados no se han podido guardar ni en la base de datos ni en el disco y se han perdido:</numerusform>
            </translation>
        </message>
        <message>
            <source>请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。</source>
            <translation>Libere espacio en el disco; tras el próximo inicio, haga que el analizador vuelva a enviar estos resultados con "Sincronizar".</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n resultado no se ha podido guardar y se reintenta automáticamente; tampoco se ha podido conservar en el disco, no cierre el programa: %1 (analizador %2: %3)</numerusform>
                <numerusform>%n resultados no se han podido guardar y se reintentan automáticamente; algunos tampoco se han podido conservar en el disco, no cierre el programa: %1 (analizador %2: %3)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>另有 %n 个，详见日志</source>
            <translation>
                <numerusform>y %n más, indicado en el registro</numerusform>
                <numerusform>y %n más, indicados en el registro</numerusform>
            </translation>
        </message>
        <message>
            <source>磁盘读写出错</source>
            <translation>el disco no pudo leer o escribir</translation>
        </message>
        <message>
            <source>数据库文件不能写入 (没有写入它的权限)</source>
            <translation>el archivo de la base de datos no se puede escribir (sin permiso de escritura)</translation>
        </message>
        <message>
            <source>数据库所在的文件夹不能写入 (没有写入它的权限)</source>
            <translation>la carpeta de la base de datos no se puede escribir (sin permiso de escritura)</translation>
        </message>
        <message>
            <source>数据库所在的磁盘只能读取</source>
            <translation>el disco de la base de datos solo se puede leer</translation>
        </message>
        <message>
            <source>数据库文件不能读取 (没有读取它的权限)</source>
            <translation>el archivo de la base de datos no se puede leer (sin permiso de lectura)</translation>
        </message>
        <message>
            <source>数据库出错，正在检查数据库文件</source>
            <translation>la base de datos indicó un error; se está comprobando el archivo</translation>
        </message>
    </context>
    <context>
        <name>LISComInterface</name>
        <message>
            <source>打开LIS串口失败</source>
            <translation>No se pudo abrir el puerto serie del LIS</translation>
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
            <translation>Elija el idioma:</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Idioma</translation>
        </message>
    </context>
    <context>
        <name>LisDeliveryLabel</name>
        <message numerus="yes">
            <source>自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送</source>
            <translation>
                <numerusform>%n resultado no ha llegado al LIS desde %1; envíelo de nuevo con "Enviar al LIS".</numerusform>
                <numerusform>%n resultados no han llegado al LIS desde %1; envíelos de nuevo con "Enviar al LIS".</numerusform>
            </translation>
        </message>
        <message>
            <source>LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口</source>
            <translation>El puerto LIS %1 no está abierto: los resultados no llegarán al LIS. Compruebe el cable o elija el puerto en "Configuración › Configuración del LIS".</translation>
        </message>
        <message>
            <source>LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中重新选择端口</source>
            <translation>El dispositivo del puerto LIS %1 no es el del LIS: los resultados no llegarán al LIS. Compruebe los cables o vuelva a elegir el puerto en "Configuración › Configuración del LIS".</translation>
        </message>
    </context>
    <context>
        <name>LisSelDialog</name>
        <message>
            <source>LIS系统：</source>
            <translation>Puerto LIS:</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>Velocidad (baudios):</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Configuración del LIS</translation>
        </message>
        <message>
            <source>LIS串口打开失败,串口正忙</source>
            <translation>No se pudo abrir el puerto LIS: el puerto está ocupado.</translation>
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
            <translation>Iniciar sesión</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de dispositivo</translation>
        </message>
        <message>
            <source>登录口令</source>
            <translation>Contraseña</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Bloq Mayús activado</translation>
        </message>
        <message>
            <source>无线登录</source>
            <translation>Iniciar sesión</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Introduzca un número de dispositivo válido.</translation>
        </message>
        <message>
            <source>请输入登录口令</source>
            <translation>Introduzca la contraseña.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>El código ha caducado. Introduzca el código nuevo.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Error al iniciar sesión. Compruebe la conexión de red.</translation>
        </message>
        <message>
            <source>登录失败，口令错误</source>
            <translation>Error al iniciar sesión: contraseña incorrecta.</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>¿Eliminar esta entrada?</translation>
        </message>
        <message>
            <source>无法重新连接设备 %1，请重新登录</source>
            <translation>No se pudo volver a conectar con el dispositivo %1. Inicie sesión de nuevo.</translation>
        </message>
    </context>
    <context>
        <name>LoginInWidget</name>
        <message>
            <source>登录即视为同意《隐私政策》</source>
            <translation>Al iniciar sesión acepta la Política de privacidad</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>Iniciar sesión</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de dispositivo</translation>
        </message>
        <message>
            <source>动态码</source>
            <translation>Código de acceso</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Bloq Mayús activado</translation>
        </message>
        <message>
            <source>云连接</source>
            <translation>Nube</translation>
        </message>
        <message>
            <source>数据线直连</source>
            <translation>Cable de datos</translation>
        </message>
        <message>
            <source>局域网连接</source>
            <translation>Red local</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Introduzca un número de dispositivo válido.</translation>
        </message>
        <message>
            <source>请输入登录动态码</source>
            <translation>Introduzca el código de acceso.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>El código ha caducado. Introduzca el código nuevo.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Error al iniciar sesión. Compruebe la conexión de red.</translation>
        </message>
        <message>
            <source>登录失败，动态码错误</source>
            <translation>Error al iniciar sesión: código de acceso incorrecto.</translation>
        </message>
        <message>
            <source>当前连接设备  %1</source>
            <translation>Dispositivo conectado  %1</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>¿Eliminar esta entrada?</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Velqor检验数据管理软件</source>
            <translation>Velqor Gestor de Datos de Laboratorio</translation>
        </message>
        <message>
            <source>查找设备</source>
            <translation>Buscar dispositivo</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sincronizar</translation>
        </message>
        <message>
            <source>设备切换</source>
            <translation>Cambiar dispositivo</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Copia de seguridad</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Configuración</translation>
        </message>
        <message>
            <source>帮助</source>
            <translation>Ayuda</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Salir</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>当前实时连接已经断开，请重新登录</source>
            <translation>Se ha perdido la conexión en tiempo real. Vuelva a iniciar sesión.</translation>
        </message>
        <message>
            <source>没有可用的串口</source>
            <translation>No hay ningún puerto serie disponible.</translation>
        </message>
        <message>
            <source>局域网中IP地址为：%1的计算机上存在正在运行的服务</source>
            <translation>Ya hay un servidor Vexaline en ejecución en el equipo con la dirección IP %1 de esta red.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Actualización correcta. El instalador se iniciará al cerrar el programa.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Error en la actualización.</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果未能保存：%2</source>
            <translation>El resultado del analizador %1 no se ha guardado: %2</translation>
        </message>
        <message>
            <source>正在查找局域网中的其他服务器…</source>
            <translation>Buscando otros servidores en la red…</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果已保存，但%2</source>
            <translation>El resultado del analizador %1 se ha guardado, pero %2</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Configuración del LIS</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Día</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Mujer</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Años</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mes</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Masculino</translation>
        </message>
    </context>
    <context>
        <name>NewVersionNotice</name>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>发现新版本。</source>
            <translation>Hay una nueva versión disponible.</translation>
        </message>
        <message>
            <source>开始更新</source>
            <translation>Iniciar actualización</translation>
        </message>
    </context>
    <context>
        <name>OpenRefusal</name>
        <message>
            <source>这个文件不能写入 (没有写入它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>Este archivo no se puede escribir (sin permiso de escritura).
Pida al administrador que dé al usuario que ejecuta el programa permiso de lectura y escritura en este archivo y vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立它的日志文件。
请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。</source>
            <translation>Su carpeta %1 no se puede escribir (sin permiso de escritura), y el programa guarda el registro del archivo a su lado.
Pida al administrador que dé al usuario que ejecuta el programa permiso de lectura y escritura en esta carpeta y vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>它所在的磁盘只能读取, 不能写入 (文件夹 %1)。
请把数据文件夹放在可以写入的磁盘上, 再启动软件。</source>
            <translation>Su disco solo se puede leer, no escribir (carpeta %1).
Ponga la carpeta de datos en un disco en el que se pueda escribir y vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>这个文件不能读取 (没有读取它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>Este archivo no se puede leer (sin permiso de lectura).
Pida al administrador que dé al usuario que ejecuta el programa permiso de lectura y escritura en este archivo y vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。
请再启动一次软件; 如果仍然出错, 请检查磁盘。</source>
            <translation>El disco falló al leer o escribir este archivo. Esto no significa que el archivo esté dañado: los resultados guardados no cambiaron.
Inicie el programa una vez más; si vuelve a fallar, revise el disco.</translation>
        </message>
        <message>
            <source>它所在的磁盘已满 (文件夹 %1)。
请腾出磁盘空间, 再启动软件。</source>
            <translation>Su disco está lleno (carpeta %1).
Libere espacio en el disco y vuelva a iniciar el programa.</translation>
        </message>
        <message>
            <source>另一个程序正在使用这个文件。
请关闭那个程序, 再启动软件。</source>
            <translation>Otro programa está usando este archivo.
Cierre ese programa y vuelva a iniciar este.</translation>
        </message>
        <message>
            <source>这个文件已损坏, 无法使用。
详情已写入日志。</source>
            <translation>Este archivo está dañado y no se puede usar.
Los detalles están en el registro.</translation>
        </message>
        <message>
            <source>数据库引擎没有接受这个文件。
详情已写入日志; 请联系技术支持并提供日志文件。</source>
            <translation>El motor de la base de datos no aceptó este archivo.
Los detalles están en el registro; contacte con el soporte técnico y envíe el archivo de registro.</translation>
        </message>
    </context>
    <context>
        <name>PatientInfoWidget</name>
        <message>
            <source>检测日期</source>
            <translation>Fecha de análisis</translation>
        </message>
        <message>
            <source>病    区</source>
            <translation>Sala</translation>
        </message>
        <message>
            <source>病 历 号</source>
            <translation>N.º de historia</translation>
        </message>
        <message>
            <source>姓    名</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>身 份 证</source>
            <translation>Documento de identidad</translation>
        </message>
        <message>
            <source>性    别</source>
            <translation>Sexo</translation>
        </message>
        <message>
            <source>年    龄</source>
            <translation>Edad</translation>
        </message>
        <message>
            <source>科    别</source>
            <translation>Servicio</translation>
        </message>
        <message>
            <source>床    号</source>
            <translation>N.º de cama</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo de muestra</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Solicitante</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Hora de solicitud</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Analista</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisor</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnóstico</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>Observaciones</translation>
        </message>
        <message>
            <source>请选中病例信息后再编辑检验信息，并保存</source>
            <translation>Seleccione primero una muestra, luego edite sus datos y guarde.</translation>
        </message>
        <message>
            <source>检验信息</source>
            <translation>Datos de la muestra</translation>
        </message>
        <message>
            <source>病历信息</source>
            <translation>Muestras</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Resultados</translation>
        </message>
        <message>
            <source>"*"表示该项目超出试剂线性范围</source>
            <translation>"*" indica un resultado fuera del rango lineal del reactivo</translation>
        </message>
        <message>
            <source>低于参考范围下限</source>
            <translation>Por debajo del rango de referencia</translation>
        </message>
        <message>
            <source>高于参考范围上限</source>
            <translation>Por encima del rango de referencia</translation>
        </message>
        <message>
            <source>未出值</source>
            <translation>Sin resultado</translation>
        </message>
        <message>
            <source>增加其他设备检验的项目</source>
            <translation>Pruebas añadidas de otros equipos</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>显示全部</source>
            <translation>Mostrar todo</translation>
        </message>
        <message>
            <source>打印(F2)</source>
            <translation>Imprimir (F2)</translation>
        </message>
        <message>
            <source>打印预览(V)</source>
            <translation>Vista previa (V)</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>合并报告</source>
            <translation>Combinar informes</translation>
        </message>
        <message>
            <source>删除报告</source>
            <translation>Eliminar informes</translation>
        </message>
        <message>
            <source>增加项目</source>
            <translation>Añadir prueba</translation>
        </message>
        <message>
            <source>LIS上传</source>
            <translation>Enviar al LIS</translation>
        </message>
        <message>
            <source>删 除</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>请选择两个以上检验病例</source>
            <translation>Seleccione al menos dos muestras.</translation>
        </message>
        <message>
            <source>没有病例可以删除</source>
            <translation>No hay muestras seleccionadas para eliminar.</translation>
        </message>
        <message>
            <source>样本未保存: %1</source>
            <translation>La muestra no se guardó: %1</translation>
        </message>
        <message>
            <source>样本未删除: %1</source>
            <translation>La muestra no se eliminó: %1</translation>
        </message>
        <message>
            <source>确定删除勾选的 %1 个样本吗?
%2
样本的全部检验结果将一并删除。
删除后无法恢复。</source>
            <translation>¿Eliminar las muestras marcadas (%1)?
%2
Todos sus resultados se eliminan con ellas.
No se puede deshacer.</translation>
        </message>
        <message numerus="yes">
            <source>上方有 %n 个新样本</source>
            <translation>
                <numerusform>%n muestra nueva arriba</numerusform>
                <numerusform>%n muestras nuevas arriba</numerusform>
            </translation>
        </message>
        <message>
            <source>显示最新的样本</source>
            <translation>Mostrar las muestras más recientes</translation>
        </message>
        <message>
            <source>已保存 样本 %1</source>
            <translation>Muestra guardada: %1</translation>
        </message>
    </context>
    <context>
        <name>PatientLisUploader</name>
        <message>
            <source>LIS数据发送失败，请检查LIS连接</source>
            <translation>No se pudieron enviar los datos al LIS. Compruebe la conexión.</translation>
        </message>
        <message>
            <source>LIS数据已发送</source>
            <translation>Datos enviados al LIS.</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>El puerto serie del LIS no está abierto.</translation>
        </message>
        <message>
            <source>请先勾选或选中要上传的样本</source>
            <translation>Marque o seleccione primero las muestras que desea enviar.</translation>
        </message>
        <message numerus="yes">
            <source>已发送 %n 个样本:</source>
            <translation>
                <numerusform>Enviada %n muestra:</numerusform>
                <numerusform>Enviadas %n muestras:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本:</source>
            <translation>
                <numerusform>No se pudo enviar %n muestra:</numerusform>
                <numerusform>No se pudieron enviar %n muestras:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本，请检查LIS连接:</source>
            <translation>
                <numerusform>No se pudo enviar %n muestra. Compruebe la conexión con el LIS:</numerusform>
                <numerusform>No se pudieron enviar %n muestras. Compruebe la conexión con el LIS:</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>PatientOutputController</name>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>报表准备失败：%1</source>
            <translation>No se pudo preparar el informe: %1</translation>
        </message>
        <message>
            <source>选中的样本没有可打印的检验项目</source>
            <translation>Las muestras seleccionadas no tienen pruebas que imprimir.</translation>
        </message>
        <message>
            <source>报表预览失败：%1</source>
            <translation>No se pudo mostrar la vista previa: %1</translation>
        </message>
        <message>
            <source>报表打印失败：%1</source>
            <translation>No se pudo imprimir el informe: %1</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>正在准备 %1 个样本的报表</source>
            <translation>Preparando el informe de %1 muestras</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>El informe no tiene datos de pacientes.</translation>
        </message>
    </context>
    <context>
        <name>PatientTestDelegate</name>
        <message>
            <source>该项目已存在！</source>
            <translation>Esta prueba ya está en la lista.</translation>
        </message>
        <message>
            <source>输入格式错误！xx -- xx</source>
            <translation>Formato no válido. Introduzca el rango como xx -- xx</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
    </context>
    <context>
        <name>PatientTestSqlTableModel</name>
        <message>
            <source>阴性</source>
            <translation>Negativo</translation>
        </message>
        <message>
            <source>阳性</source>
            <translation>Positivo</translation>
        </message>
        <message>
            <source>假阴性</source>
            <translation>Falso negativo</translation>
        </message>
        <message>
            <source>假阳性</source>
            <translation>Falso positivo</translation>
        </message>
    </context>
    <context>
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>Política de privacidad</translation>
        </message>
    </context>
    <context>
        <name>PrintSetDialog</name>
        <message>
            <source>A5纵向打印</source>
            <translation>A5 vertical</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>A5 horizontal</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>A4</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>姓名</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sexo</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Edad</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>N.º de historia</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Servicio</translation>
        </message>
        <message>
            <source>病区</source>
            <translation>Sala</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo de muestra</translation>
        </message>
        <message>
            <source>床号</source>
            <translation>Cama</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnóstico</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Lote del disco</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Prueba</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Resultado</translation>
        </message>
        <message>
            <source>结果提示</source>
            <translation>Indicador</translation>
        </message>
        <message>
            <source>参考范围</source>
            <translation>Intervalo de referencia</translation>
        </message>
        <message>
            <source>参考单位</source>
            <translation>Unidad</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Enviado</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Analizado</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>Impreso</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Solicitado por</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Analizado por</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisado por</translation>
        </message>
        <message>
            <source>备注</source>
            <translation>Observaciones</translation>
        </message>
        <message>
            <source>注：本次检验结果仅对该样本负责</source>
            <translation>Nota: estos resultados se refieren solo a esta muestra.</translation>
        </message>
        <message>
            <source>检验报告单</source>
            <translation>Informe de laboratorio</translation>
        </message>
        <message>
            <source>生化检验报告单</source>
            <translation>Informe de bioquímica</translation>
        </message>
        <message>
            <source>演示用检测结果</source>
            <translation>Resultados de demostración</translation>
        </message>
        <message>
            <source>备注：'*' 该检测项目，非本机检测项目</source>
            <translation>Nota: '*' indica una prueba no medida en este analizador.</translation>
        </message>
        <message>
            <source>样本状态:</source>
            <translation>Estado de la muestra:</translation>
        </message>
        <message>
            <source>阴性</source>
            <translation>Negativo</translation>
        </message>
        <message>
            <source>阳性</source>
            <translation>Positivo</translation>
        </message>
        <message>
            <source>假阴性</source>
            <translation>Falso negativo</translation>
        </message>
        <message>
            <source>假阳性</source>
            <translation>Falso positivo</translation>
        </message>
        <message>
            <source>中文名称</source>
            <translation>Nombre chino</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>数据库驱动 %1 不可用</source>
            <translation>El controlador de base de datos %1 no está disponible</translation>
        </message>
        <message>
            <source>助记符</source>
            <translation>Mnemónico</translation>
        </message>
        <message>
            <source>参考下限</source>
            <translation>Límite inferior</translation>
        </message>
        <message>
            <source>参考上限</source>
            <translation>Límite superior</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de equipo</translation>
        </message>
        <message>
            <source>检测时间</source>
            <translation>Hora de la prueba</translation>
        </message>
        <message>
            <source>质控结果</source>
            <translation>Resultado del CC</translation>
        </message>
        <message>
            <source>标本类型</source>
            <translation>Tipo de muestra</translation>
        </message>
        <message>
            <source>名称</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnóstico clínico</translation>
        </message>
        <message>
            <source>年龄下限</source>
            <translation>Edad mínima</translation>
        </message>
        <message>
            <source>年龄上限</source>
            <translation>Edad máxima</translation>
        </message>
        <message>
            <source>缺少时区数据 Asia/Shanghai，请安装 tzdata</source>
            <translation>Falta la zona horaria Asia/Shanghai; instale tzdata</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1: %2</source>
            <translation>No se puede abrir el archivo de base de datos %1: %2</translation>
        </message>
        <message>
            <source>质控检验报告单</source>
            <translation>Informe de control de calidad</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CC</translation>
        </message>
        <message>
            <source>检验日期</source>
            <translation>Fecha de análisis</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de panel</translation>
        </message>
        <message>
            <source>项目单位</source>
            <translation>Unidad</translation>
        </message>
        <message>
            <source>质控项目</source>
            <translation>Prueba de CC</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Valor diana</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>DE</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Fecha de CC</translation>
        </message>
        <message>
            <source>至</source>
            <translation>a</translation>
        </message>
        <message>
            <source>无法读取质控图图片 %1</source>
            <translation>No se pudo leer la imagen del gráfico de CC %1</translation>
        </message>
        <message>
            <source>检查发现至少 %1 处错误</source>
            <translation>La comprobación encontró al menos %1 errores</translation>
        </message>
        <message>
            <source>检查发现 %1 处错误</source>
            <translation>La comprobación encontró %1 errores</translation>
        </message>
        <message>
            <source>数据库文件 %1 已损坏。
%2, 已存的结果可能无法读取。

请尽快用 "数据备份" 中的 "数据恢复" 恢复最近的一个备份。
详情已写入日志。</source>
            <translation>El archivo de la base de datos %1 está dañado.
%2; los resultados guardados pueden ser ilegibles.

Restaure cuanto antes la copia más reciente con "Restaurar" en "Copia de seguridad".
Los detalles están en el registro.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘无法读取。
这不表示文件已损坏, 已存的结果没有改变。

请稍后再试 (下次启动时会再次检查), 并检查磁盘。
详情已写入日志。</source>
            <translation>No se pudo leer el disco al comprobar el archivo de la base de datos %1.
Esto no significa que el archivo esté dañado: los resultados guardados no cambiaron.

Inténtelo más tarde (el próximo inicio lo comprueba de nuevo) y revise el disco.
Los detalles están en el registro.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。
请检查磁盘。
详情已写入日志。</source>
            <translation>Al comprobar el archivo de la base de datos %1, el disco no se pudo leer una vez; leído de nuevo, el archivo está íntegro.
Revise el disco.
Los detalles están en el registro.</translation>
        </message>
        <message>
            <source>  质控图</source>
            <translation>  Gráfico de CC</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Día</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Mujer</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Años</translation>
        </message>
        <message>
            <source>无法切换到预写日志模式</source>
            <translation>No se puede activar el registro de escritura anticipada</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1:
%2</source>
            <translation>No se puede abrir el archivo de base de datos %1:
%2</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mes</translation>
        </message>
        <message>
            <source>未知</source>
            <translation>Desconocido</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Masculino</translation>
        </message>
    </context>
    <context>
        <name>QcChartDialog</name>
        <message>
            <source>质控图</source>
            <translation>Gráfico de CC</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Fecha de CC</translation>
        </message>
        <message>
            <source>至</source>
            <translation>a</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de equipo</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de panel</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CC</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Prueba</translation>
        </message>
        <message>
            <source>打印模式为A4打印</source>
            <translation>Se imprime en A4</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>预览</source>
            <translation>Vista previa</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>检测记录已经超过40条，请重新设定质控日期!</source>
            <translation>Se encontraron más de 40 registros de CC. Elija un periodo de CC más corto.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>无法保存质控图图片 %1</source>
            <translation>No se pudo guardar la imagen del gráfico de CC %1</translation>
        </message>
        <message>
            <source>暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。</source>
            <translation>El valor diana o la DE aún no se han definido. Defínalos en "Configuración" &gt; "Parámetros de CC" e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果，现为设备 %2。</source>
            <translation>No hay resultados de CC del equipo %1 en este periodo; se muestra el equipo %2.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果。</source>
            <translation>No hay resultados de CC del equipo %1 en este periodo.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。</source>
            <translation>El equipo %1 no tiene resultados de CC de %2 %3 en este periodo; se muestra %4.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果。</source>
            <translation>El equipo %1 no tiene resultados de CC de %2 %3 en este periodo.</translation>
        </message>
    </context>
    <context>
        <name>QcChartReportDriver</name>
        <message>
            <source>质控图的靶值或标准差无法绘制，不能打印质控图报告</source>
            <translation>El valor diana o la DE del gráfico de CC no se puede representar; el informe del gráfico de CC no se ha impreso.</translation>
        </message>
    </context>
    <context>
        <name>QcManagerDialog</name>
        <message>
            <source>质控参数</source>
            <translation>Parámetros de CC</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Prueba</translation>
        </message>
        <message>
            <source>靶 值</source>
            <translation>Valor diana</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>DE</translation>
        </message>
        <message>
            <source>单 位</source>
            <translation>Unidad</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de panel</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CC</translation>
        </message>
        <message>
            <source>查看</source>
            <translation>Ver</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Error al guardar</translation>
        </message>
        <message>
            <source>%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>El valor diana "%2" de %1 no es válido: introduzca un número de %3 a %4.</translation>
        </message>
        <message>
            <source>%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>La DE "%2" de %1 no es válida: introduzca un número de %3 a %4.</translation>
        </message>
        <message>
            <source>已保存质控参数</source>
            <translation>Parámetros de CC guardados</translation>
        </message>
    </context>
    <context>
        <name>QcResultReportTemplate</name>
        <message>
            <source>报表没有质控数据</source>
            <translation>El informe no tiene datos de CC</translation>
        </message>
    </context>
    <context>
        <name>QcTestDelegate</name>
        <message>
            <source>未输入质控结果，结果未修改。</source>
            <translation>No se ha introducido ningún resultado de CC; el resultado no se ha modificado.</translation>
        </message>
        <message>
            <source>“%1”不是有效的质控结果，结果未修改。</source>
            <translation>"%1" no es un resultado de CC válido; el resultado no se ha modificado.</translation>
        </message>
        <message>
            <source>请输入 %1 至 %2 之间的数值。</source>
            <translation>Introduzca un número de %1 a %2.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Error al guardar</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>El informe no tiene páginas que generar.</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>No se puede abrir la impresora o el archivo de salida.</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>No se pudo iniciar una página nueva.</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>No se pudo completar la salida.</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>No se puede escribir el archivo %1.</translation>
        </message>
    </context>
    <context>
        <name>ReportObject</name>
        <message>
            <source>报表函数声明无效: %1</source>
            <translation>Declaración de función de informe no válida: %1</translation>
        </message>
        <message>
            <source>找不到报表模板 "%1"</source>
            <translation>No se encuentra la plantilla de informe "%1".</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>La plantilla de informe "%1" no tiene el componente "%2".</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>No hay ninguna plantilla de informe cargada.</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>No se pudieron leer los datos del informe (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>El informe no tiene páginas que mostrar.</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Vista previa</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>El informe no tiene páginas que imprimir.</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Error de impresión: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>No hay ninguna impresora disponible.</translation>
        </message>
        <message>
            <source>报表预览失败</source>
            <translation>No se pudo abrir la vista previa</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>正在打印 %1 页</source>
            <translation>Imprimiendo %1 páginas</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
    </context>
    <context>
        <name>ReportPreviewDialog</name>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>适合宽度</source>
            <translation>Ajustar al ancho</translation>
        </message>
        <message>
            <source>适合页面</source>
            <translation>Ajustar a la página</translation>
        </message>
        <message>
            <source>放大</source>
            <translation>Ampliar</translation>
        </message>
        <message>
            <source>缩小</source>
            <translation>Reducir</translation>
        </message>
        <message>
            <source>第一页</source>
            <translation>Primera página</translation>
        </message>
        <message>
            <source>上一页</source>
            <translation>Página anterior</translation>
        </message>
        <message>
            <source>下一页</source>
            <translation>Página siguiente</translation>
        </message>
        <message>
            <source>最后一页</source>
            <translation>Última página</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>Detener</translation>
        </message>
        <message>
            <source>停止准备其余的页面</source>
            <translation>Detener la preparación de las demás páginas</translation>
        </message>
        <message>
            <source>正在准备报表：%1 / %2 个样本</source>
            <translation>Preparando el informe: %1 de %2 muestras</translation>
        </message>
        <message>
            <source>报表未准备完：只有前 %1 页</source>
            <translation>Informe detenido: solo están las primeras %1 páginas</translation>
        </message>
    </context>
    <context>
        <name>RestoreCopy</name>
        <message>
            <source>本软件无法使用所选文件: 它的数据表与本软件需要的不符</source>
            <translation>Este programa no puede usar el archivo elegido: sus tablas no coinciden con las que necesita el programa.</translation>
        </message>
        <message>
            <source>没有可以恢复的文件</source>
            <translation>No hay ningún archivo listo para restaurar.</translation>
        </message>
        <message>
            <source>数据库的日志没有写回数据库文件</source>
            <translation>El registro de la base de datos no se volvió a escribir en el archivo de la base de datos.</translation>
        </message>
        <message>
            <source>无法保留原来的数据库文件 (磁盘可能已满)</source>
            <translation>No se pudo conservar el archivo actual de la base de datos (puede que el disco esté lleno).</translation>
        </message>
        <message>
            <source>无法移开原来的数据库日志</source>
            <translation>No se pudo apartar el registro de la base de datos actual.</translation>
        </message>
        <message>
            <source>无法用所选文件替换数据库文件</source>
            <translation>No se pudo sustituir el archivo de la base de datos por el archivo elegido.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>No se pudo leer la base de datos actual, así que no se pudieron contar las muestras que la restauración dejaría fuera.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹 (磁盘可能已满)</source>
            <translation>No se pudo copiar el archivo elegido en la carpeta de la base de datos (puede que el disco esté lleno).</translation>
        </message>
    </context>
    <context>
        <name>ResultQCDialog</name>
        <message>
            <source>质控结果</source>
            <translation>Resultados de CC</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Vista previa de impresión</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CC</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de dispositivo</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Fecha de CC</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>请勾选需要打印的记录！</source>
            <translation>¡Marque los registros que desea imprimir!</translation>
        </message>
    </context>
    <context>
        <name>ResultRecordSink</name>
        <message>
            <source>记录的检测时间或仪器编号无法读取</source>
            <translation>la hora de análisis o el número del analizador del registro no se puede leer</translation>
        </message>
    </context>
    <context>
        <name>SampleStore</name>
        <message>
            <source>数据库中有 %1 条该样本的记录, 应为 1 条, 未保存</source>
            <translation>La base de datos contiene %1 registros de esta muestra en lugar de uno; no se guardó nada</translation>
        </message>
    </context>
    <context>
        <name>SchemaObjects</name>
        <message>
            <source>触发器</source>
            <translation>un disparador</translation>
        </message>
        <message>
            <source>视图</source>
            <translation>una vista</translation>
        </message>
        <message>
            <source>数据表</source>
            <translation>una tabla</translation>
        </message>
        <message>
            <source>索引</source>
            <translation>un índice</translation>
        </message>
        <message>
            <source>数据表定义</source>
            <translation>una definición de tabla</translation>
        </message>
        <message>
            <source>所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入的结果, 所以本软件不使用这个文件。</source>
            <translation>El archivo elegido no es una copia de la base de datos tal como la hace este programa: contiene %1 que este programa nunca crea. Podría cambiar resultados guardados después, así que el programa no usa este archivo.</translation>
        </message>
    </context>
    <context>
        <name>SchemaSteps</name>
        <message>
            <source>数据库升级步骤 %1 无法开始: %2</source>
            <translation>No se pudo iniciar el paso de actualización de la base de datos %1: %2</translation>
        </message>
        <message>
            <source>数据库升级步骤 %1 失败, 已撤销: %2</source>
            <translation>El paso de actualización de la base de datos %1 falló y se deshizo: %2</translation>
        </message>
        <message>
            <source>数据库缺少数据表 %1</source>
            <translation>A la base de datos le falta la tabla %1</translation>
        </message>
        <message>
            <source>数据表 %1 的第 %2 列应为 %3</source>
            <translation>La columna %2 de la tabla %1 debería ser %3</translation>
        </message>
        <message>
            <source>数据表 %1 只复制了 %2 行, 应为 %3 行</source>
            <translation>Solo se copiaron %2 de las %3 filas de la tabla %1</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), 已移至数据表 %2; 每个样本保留最先存入的一行</source>
            <translation>Table_PatientInfo tenía %1 copias de más de muestras (misma hora de análisis y analizador); se movieron a la tabla %2, y cada muestra conserva la fila guardada primero</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有重复的样本, 未建立唯一键</source>
            <translation>Table_PatientInfo contiene muestras duplicadas; no se creó la clave única</translation>
        </message>
    </context>
    <context>
        <name>SearchDialog</name>
        <message>
            <source>结果查询</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>病患查询</source>
            <translation>Búsqueda de pacientes</translation>
        </message>
        <message>
            <source>质控查询</source>
            <translation>Búsqueda de CC</translation>
        </message>
        <message>
            <source>质控图</source>
            <translation>Gráfico de CC</translation>
        </message>
    </context>
    <context>
        <name>SearchPatientDialog</name>
        <message>
            <source>检测日期</source>
            <translation>Fecha de análisis</translation>
        </message>
        <message>
            <source>至</source>
            <translation>Hasta</translation>
        </message>
        <message>
            <source>姓名</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>N.º de historia</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sexo</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Edad</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de dispositivo</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Prueba</translation>
        </message>
        <message>
            <source>结果范围</source>
            <translation>Rango de resultado</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>Todos</translation>
        </message>
    </context>
    <context>
        <name>SearchQCDialog</name>
        <message>
            <source>质控查询</source>
            <translation>Búsqueda de CC</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º de dispositivo</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CC</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>Todos</translation>
        </message>
        <message>
            <source>开始时间</source>
            <translation>Desde</translation>
        </message>
        <message>
            <source>结束时间</source>
            <translation>Hasta</translation>
        </message>
        <message>
            <source>查 询</source>
            <translation>Buscar</translation>
        </message>
    </context>
    <context>
        <name>SelectDateDialog</name>
        <message>
            <source>年</source>
            <translation>Año</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mes</translation>
        </message>
        <message>
            <source>日</source>
            <translation>Día</translation>
        </message>
        <message>
            <source>时</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>分</source>
            <translation>Min</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Mantenga pulsada una flecha para cambiar rápido</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>SerialCom</name>
        <message>
            <source>天</source>
            <translation>Día</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Mujer</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Años</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mes</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Masculino</translation>
        </message>
    </context>
    <context>
        <name>StepProgressDialog</name>
        <message>
            <source>取消</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>StoreResult</name>
        <message>
            <source>磁盘空间已满, 这一操作没有执行, 数据保持原样。请腾出磁盘空间后再试。</source>
            <translation>El disco está lleno: no se hizo nada y los datos siguen como estaban. Libere espacio en el disco y vuelva a intentarlo.</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。</source>
            <translation>Otro programa está usando la base de datos: no se hizo nada y los datos siguen como estaban. Vuelva a intentarlo en un momento.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。</source>
            <translation>El archivo de la base de datos está dañado: no se hizo nada. Restaure los datos desde la copia de seguridad más reciente.</translation>
        </message>
        <message>
            <source>数据库没有接受这一操作, 数据保持原样。请再试一次; 如果仍然失败, 请联系技术支持并提供日志文件。</source>
            <translation>La base de datos no aceptó esta operación: los datos siguen como estaban. Vuelva a intentarlo; si vuelve a fallar, contacte con el soporte técnico y envíe el archivo de registro.</translation>
        </message>
        <message>
            <source>磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。</source>
            <translation>El disco no pudo leer o escribir; esta operación no se realizó y los datos no cambiaron. Inténtelo de nuevo y revise el disco.</translation>
        </message>
    </context>
    <context>
        <name>SyncDataDialog</name>
        <message>
            <source>从</source>
            <translation>Desde</translation>
        </message>
        <message>
            <source>至</source>
            <translation>Hasta</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sincronizar</translation>
        </message>
        <message>
            <source>已请求 %1 至 %2 的结果</source>
            <translation>Resultados del %1 al %2 solicitados</translation>
        </message>
    </context>
    <context>
        <name>SystemDialog</name>
        <message>
            <source>病区</source>
            <translation>Sala</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sexo</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Servicio</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo de muestra</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Solicitantes</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Analistas</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisores</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnóstico</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>Observaciones</translation>
        </message>
        <message>
            <source>医院名称</source>
            <translation>Nombre del hospital</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Idioma</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Velocidad de transmisión</translation>
        </message>
        <message>
            <source>软件信息</source>
            <translation>Acerca de</translation>
        </message>
        <message>
            <source>新增项目</source>
            <translation>Pruebas añadidas</translation>
        </message>
        <message>
            <source>打印设置</source>
            <translation>Formato de impresión</translation>
        </message>
        <message>
            <source>基础设置</source>
            <translation>Configuración básica</translation>
        </message>
        <message>
            <source>报告单设置</source>
            <translation>Configuración del informe</translation>
        </message>
        <message>
            <source>检验信息设置</source>
            <translation>Información de la prueba</translation>
        </message>
        <message>
            <source>质控参数</source>
            <translation>Parámetros de CC</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Hora de envío</translation>
        </message>
        <message>
            <source>打印项目选择</source>
            <translation>Pruebas impresas</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Configuración del LIS</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Configuración</translation>
        </message>
        <message>
            <source>送检间隔时间</source>
            <translation>Minutos entre envío y prueba</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de panel</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Prueba</translation>
        </message>
        <message>
            <source>是否打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>保存成功！</source>
            <translation>Guardado.</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Error al guardar.</translation>
        </message>
    </context>
    <context>
        <name>UnsavedEditsQuestion</name>
        <message>
            <source>样本的修改尚未保存:
%1
是否保存修改?</source>
            <translation>Los cambios de esta muestra no están guardados:
%1
¿Guardarlos?</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>Descartar cambios</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancelar</translation>
        </message>
    </context>
</TS>
