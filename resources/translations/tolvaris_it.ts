<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
    <context>
        <name>AboutDialog</name>
        <message>
            <source>版本 </source>
            <translation>Versione </translation>
        </message>
        <message>
            <source>Velqor 医疗科技有限公司</source>
            <translation>Velqor Medical Technology Co., Ltd.</translation>
        </message>
        <message>
            <source>公司地址</source>
            <translation>Indirizzo</translation>
        </message>
        <message>
            <source>：</source>
            <translation>: </translation>
        </message>
        <message>
            <source>Ravelle 科技园 8 号</source>
            <translation>Parco Scientifico Ravelle, 8</translation>
        </message>
        <message>
            <source>售后电话:400-000-0000</source>
            <translation>Assistenza: 400-000-0000</translation>
        </message>
        <message>
            <source>服务邮箱:service@velqor.example</source>
            <translation>E-mail: service@velqor.example</translation>
        </message>
        <message>
            <source>更新软件</source>
            <translation>Aggiorna software</translation>
        </message>
        <message>
            <source>《隐私政策》</source>
            <translation>Informativa sulla privacy</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>已经是最新程序</source>
            <translation>Questa è già la versione più recente.</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Aggiornamento riuscito. Il programma di installazione verrà avviato alla chiusura del programma.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Aggiornamento non riuscito.</translation>
        </message>
    </context>
    <context>
        <name>AccessInterface</name>
        <message>
            <source>肝功肾功生化九项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Funzionalità epatica e renale, 9 test</translation>
        </message>
        <message>
            <source>肝功生化八项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Funzionalità epatica, 8 test</translation>
        </message>
        <message>
            <source>肾功生化七项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Funzionalità renale, 7 test</translation>
        </message>
        <message>
            <source>电解质七项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Elettroliti, 7 test</translation>
        </message>
        <message>
            <source>演示专用试剂盒</source>
            <translation>Kit di reagenti dimostrativo</translation>
        </message>
        <message>
            <source>心肌酶五项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Enzimi cardiaci, 5 test</translation>
        </message>
        <message>
            <source>糖脂生化五项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Glucosio e lipidi, 5 test</translation>
        </message>
        <message>
            <source>综合I生化十一项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale I, 11 test</translation>
        </message>
        <message>
            <source>综合II生化八项检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale II, 8 test</translation>
        </message>
        <message>
            <source>临床急诊检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Pannello di emergenza</translation>
        </message>
        <message>
            <source>综合I生化十三项冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale I, 13 test</translation>
        </message>
        <message>
            <source>糖脂同型半胱氨酸检查</source>
            <translation>Pannello glucosio, lipidi e omocisteina</translation>
        </message>
        <message>
            <source>肝功肾功检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Funzionalità epatica e renale</translation>
        </message>
        <message>
            <source>肝功检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Funzionalità epatica</translation>
        </message>
        <message>
            <source>肾功检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Funzionalità renale</translation>
        </message>
        <message>
            <source>电解质检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Elettroliti</translation>
        </message>
        <message>
            <source>心肌酶检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Enzimi cardiaci</translation>
        </message>
        <message>
            <source>糖脂检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Glucosio e lipidi</translation>
        </message>
        <message>
            <source>综合I检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale I</translation>
        </message>
        <message>
            <source>综合II检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale II</translation>
        </message>
        <message>
            <source>新临床急诊检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Nuovo pannello di emergenza</translation>
        </message>
        <message>
            <source>临床急诊Ⅱ检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Pannello di emergenza II</translation>
        </message>
        <message>
            <source>综合Ⅳ检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale IV</translation>
        </message>
        <message>
            <source>综合III检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale III</translation>
        </message>
        <message>
            <source>血氨检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Ammoniaca ematica</translation>
        </message>
        <message>
            <source>综合V检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: Chimica generale V</translation>
        </message>
        <message>
            <source>CMP检测冻干试剂盒</source>
            <translation>Kit di reagenti liofilizzati: CMP</translation>
        </message>
        <message>
            <source>黄疸</source>
            <translation>Ittero</translation>
        </message>
        <message>
            <source>溶血</source>
            <translation>Emolisi</translation>
        </message>
        <message>
            <source>脂血</source>
            <translation>Lipemia</translation>
        </message>
        <message>
            <source>数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空数据库开始, 请先把这些文件移到别处。</source>
            <translation>Il file del database manca, ma accanto ci sono file lasciati da un ripristino: %1. Perché un database vuoto non ne prenda il posto, il programma non si avvia. Rinominare il file da usare in %2; per iniziare con un database vuoto, spostare prima questi file altrove.</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Giorni</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Femmina</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Anni</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mesi</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Maschio</translation>
        </message>
    </context>
    <context>
        <name>BackupFileDialog</name>
        <message>
            <source>备份至</source>
            <translation>Salva backup in</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Backup del database (*.mdb)</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
    </context>
    <context>
        <name>CloudResultImport</name>
        <message>
            <source>云端结果文档缺少必需的内容，详见日志</source>
            <translation>in un documento di risultato del cloud manca un contenuto obbligatorio; vedere il registro</translation>
        </message>
        <message>
            <source>云端结果文档中超出上限的内容没有保存，详见日志</source>
            <translation>ciò che il documento del cloud conteneva oltre i limiti non è stato salvato; vedere il registro</translation>
        </message>
    </context>
    <context>
        <name>CloudResultReader</name>
        <message>
            <source>云端结果文档无法读取，详见日志</source>
            <translation>un documento di risultato del cloud non è leggibile; vedere il registro</translation>
        </message>
        <message>
            <source>云端结果文档过大，未保存，详见日志</source>
            <translation>un documento di risultato del cloud è troppo grande e non è stato salvato; vedere il registro</translation>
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
            <translation>Velocità:</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Velocità di trasmissione</translation>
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
            <translation>Data</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>Risultato</translation>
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
            <translation>Backup / Ripristino</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Backup</translation>
        </message>
        <message>
            <source>数据恢复</source>
            <translation>Ripristina</translation>
        </message>
        <message>
            <source>备份至</source>
            <translation>Salva backup in</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>备份成功</source>
            <translation>Backup completato.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>备份失败</source>
            <translation>Backup non riuscito.</translation>
        </message>
        <message>
            <source>选取恢复文件</source>
            <translation>Scegli il file da ripristinare</translation>
        </message>
        <message>
            <source>恢复数据失败</source>
            <translation>Impossibile ripristinare i dati.</translation>
        </message>
        <message>
            <source>恢复数据成功,请重新启动管理平台软件</source>
            <translation>Dati ripristinati. Riavviare il programma.</translation>
        </message>
        <message>
            <source>恢复数据失败，请重新启动管理平台软件</source>
            <translation>Impossibile ripristinare i dati. Riavviare il programma.</translation>
        </message>
        <message>
            <source>备份文件: %1</source>
            <translation>File di backup: %1</translation>
        </message>
        <message>
            <source>%1 已存在。要替换它吗?</source>
            <translation>%1 esiste già. Sostituirlo?</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Backup del database (*.mdb)</translation>
        </message>
        <message>
            <source>原来的数据库保留为 %1</source>
            <translation>Il database precedente è conservato come %1</translation>
        </message>
        <message>
            <source>数据库没有改变。</source>
            <translation>Il database non è stato modificato.</translation>
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation>Backup del database in corso…</translation>
        </message>
        <message>
            <source>正在检查所选文件…</source>
            <translation>Controllo del file scelto in corso…</translation>
        </message>
        <message>
            <source>系统未能确认这次替换已写入磁盘。</source>
            <translation>Il sistema non ha potuto confermare che la sostituzione sia stata scritta sul disco.</translation>
        </message>
        <message>
            <source>建议重新启动计算机, 再确认软件打开的是恢复的数据。</source>
            <translation>Si consiglia di riavviare il computer e poi di verificare che il programma apra i dati ripristinati.</translation>
        </message>
        <message>
            <source>备份文件已写入, 但磁盘没有确认</source>
            <translation>Il file di backup è stato scritto, ma il disco non lo ha confermato</translation>
        </message>
        <message>
            <source>所选备份中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>Il campione più recente del backup è stato analizzato il %1; il backup ha %2 campioni</translation>
        </message>
        <message>
            <source>所选备份中没有样本</source>
            <translation>Il backup non contiene campioni</translation>
        </message>
        <message>
            <source>现在的数据库中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>il più recente del database attuale è stato analizzato il %1; ha %2 campioni</translation>
        </message>
        <message>
            <source>现在的数据库中没有样本</source>
            <translation>il database attuale non contiene campioni</translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

%2

现在的数据库将保留为 %3。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>Sostituire l'intero database con %1?

%2

Il database attuale sarà conservato come %3. Poi il programma termina; al prossimo avvio usa i dati ripristinati.</translation>
        </message>
        <message numerus="yes">
            <source>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</source>
            <translation>
                <numerusform>%n campione del database non è nel backup; dopo il ripristino andrà perso.</numerusform>
                <numerusform>%n campioni del database non sono nel backup; dopo il ripristino andranno persi.</numerusform>
            </translation>
        </message>
        <message>
            <source>现在的数据库中的样本都在所选备份中。</source>
            <translation>Tutti i campioni del database sono nel backup.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>Non è stato possibile leggere il database attuale, quindi non si sono potuti contare i campioni che il ripristino lascerebbe fuori.</translation>
        </message>
        <message numerus="yes">
            <source>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</source>
            <translation>
                <numerusform>Da quando è apparsa questa domanda è stato salvato %n altro campione, che non è neanche nel backup.</numerusform>
                <numerusform>Da quando è apparsa questa domanda sono stati salvati altri %n campioni, che non sono neanche nel backup.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</source>
            <translation>
                <numerusform>%n campione del database precedente non è nei dati ripristinati; è ancora in %1.</numerusform>
                <numerusform>%n campioni del database precedente non sono nei dati ripristinati; sono ancora in %1.</numerusform>
            </translation>
        </message>
        <message>
            <source>原来的数据库中的样本都在恢复的数据中。</source>
            <translation>Tutti i campioni del database precedente sono nei dati ripristinati.</translation>
        </message>
        <message numerus="yes">
            <source>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</source>
            <translation>
                <numerusform>%n di essi è stato salvato dopo la conferma del ripristino, prima che si smettesse di ricevere risultati.</numerusform>
                <numerusform>%n di essi sono stati salvati dopo la conferma del ripristino, prima che si smettesse di ricevere risultati.</numerusform>
            </translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

现在的数据库将保留为 %2。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>Sostituire l'intero database con %1?

Il database attuale sarà conservato come %2. Poi il programma termina; al prossimo avvio usa i dati ripristinati.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseBackup</name>
        <message>
            <source>不能备份到正在使用的数据库文件</source>
            <translation>Il backup non può sovrascrivere il database in uso.</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>Il file non esiste.</translation>
        </message>
        <message>
            <source>这是正在使用的数据库文件</source>
            <translation>Questo è il database in uso.</translation>
        </message>
        <message>
            <source>磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上的文件夹后再试。</source>
            <translation>Il disco è pieno; il backup non è stato completato. Liberare spazio o scegliere una cartella su un altro disco e riprovare.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 无法备份。请用最近的备份恢复数据。</source>
            <translation>Il file del database è danneggiato e non può essere salvato. Ripristinare i dati dal backup più recente.</translation>
        </message>
        <message>
            <source>数据库正忙, 备份没有完成。请稍后再试。</source>
            <translation>Il database è occupato; il backup non è stato completato. Riprovare tra poco.</translation>
        </message>
        <message>
            <source>无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。</source>
            <translation>Impossibile scrivere in %1. Scegliere un'altra cartella o verificare i permessi di scrittura e lo spazio libero su disco.</translation>
        </message>
        <message>
            <source>文件名不能含有双引号 (")。请换一个文件名。</source>
            <translation>Il nome del file non può contenere virgolette ("). Scegliere un altro nome.</translation>
        </message>
        <message>
            <source>文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的文件名。</source>
            <translation>Il nome del file è troppo lungo (%1 byte, al massimo %2; un carattere cinese ne occupa 3). Scegliere un nome più breve.</translation>
        </message>
        <message>
            <source>无法读取数据库文件。</source>
            <translation>Impossibile leggere il file del database.</translation>
        </message>
        <message>
            <source>所选文件已损坏</source>
            <translation>Il file scelto è danneggiato.</translation>
        </message>
        <message>
            <source>所选文件不是本软件的数据库备份</source>
            <translation>Il file scelto non è un backup creato da questo programma.</translation>
        </message>
        <message>
            <source>所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹不能写入。
请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里恢复。</source>
            <translation>Il file scelto non può essere letto nella sua cartella: per leggerlo serve un file temporaneo accanto, e la cartella non è scrivibile.
Copiarlo (con il suo file -wal, se c'è) in una cartella scrivibile e ripristinare da lì.</translation>
        </message>
        <message>
            <source>所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。
本软件无法使用它, 请用更新版本的本软件恢复它。</source>
            <translation>Il file scelto è stato creato da una versione più recente del programma (versione del database %1, quella di questa versione è %2).
Questa versione non può usarlo; ripristinarlo con la versione più recente del programma.</translation>
        </message>
        <message>
            <source>写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。
请再试一次, 或选择另一个磁盘上的文件夹。</source>
            <translation>Il disco ha dato un errore durante la scrittura in %1; il backup non è stato completato. Il database non è stato toccato.
Riprovare o scegliere una cartella su un altro disco.</translation>
        </message>
        <message>
            <source>读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>Non è stato possibile leggere il disco durante la copia del file del database; il backup non è stato completato. Ciò non significa che il database sia danneggiato: i risultati salvati non sono cambiati.
Riprovare; se l'errore si ripete, controllare il disco.</translation>
        </message>
        <message>
            <source>备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个文件可能丢失。
请检查磁盘, 或再备份一次到另一个磁盘。</source>
            <translation>Il file di backup è stato scritto per intero, ma il sistema non ha confermato che sia arrivato sul disco; un'interruzione di corrente ora potrebbe farlo perdere.
Controllare il disco o rifare il backup su un altro disco.</translation>
        </message>
        <message>
            <source>读取所选文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。</source>
            <translation>Non è stato possibile leggere il disco durante la lettura del file scelto. Ciò non significa che il file sia danneggiato.
Riprovare; se l'errore si ripete, controllare il disco (o la chiavetta USB) su cui si trova, oppure copiarlo su un altro disco e ripristinare da lì.</translation>
        </message>
        <message>
            <source>数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。</source>
            <translation>Il disco del database è pieno: la copia del file scelto non ci sta. Liberare spazio e riprovare.</translation>
        </message>
        <message>
            <source>数据库正忙, 恢复没有完成。请稍后再试。</source>
            <translation>Il database è occupato; il ripristino non è stato completato. Riprovare più tardi.</translation>
        </message>
        <message>
            <source>在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取正常。
请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。</source>
            <translation>Il disco ha dato un errore durante la scrittura o la lettura della copia del file scelto nella cartella del database. Il file scelto è stato letto correttamente.
Riprovare; se l'errore si ripete, controllare il disco del database.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。</source>
            <translation>Non è stato possibile copiare il file scelto nella cartella del database. Controllare il permesso di scrittura di quella cartella e lo spazio libero sul disco.</translation>
        </message>
        <message>
            <source>复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查数据库和备份所在的磁盘。</source>
            <translation>Un disco ha dato un errore durante la copia del database; il backup non è stato completato. Ciò non significa che il database sia danneggiato: i risultati salvati non sono cambiati.
Riprovare; se l'errore si ripete, controllare i dischi del database e del backup.</translation>
        </message>
        <message>
            <source>复制所选文件时磁盘出错。这不表示所选文件已损坏。
请再试一次; 如果仍然出错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。</source>
            <translation>Un disco ha dato un errore durante la copia del file scelto. Ciò non significa che il file scelto sia danneggiato.
Riprovare; se l'errore si ripete, controllare il disco del file scelto e il disco della cartella dei dati del programma.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseFileCheck</name>
        <message>
            <source>不是数据库文件 (这是一个文件夹)</source>
            <translation>Non è un file di database (è una cartella)</translation>
        </message>
        <message>
            <source>文件是空的 (0 字节)</source>
            <translation>Il file è vuoto (0 byte)</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节)</source>
            <translation>Il file è troncato (%1 byte)</translation>
        </message>
        <message>
            <source>文件头已损坏</source>
            <translation>L'intestazione del file è danneggiata</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节, 应有 %2 字节)</source>
            <translation>Il file è troncato (%1 di %2 byte)</translation>
        </message>
        <message>
            <source>不是本软件的数据库文件</source>
            <translation>Non è un file di database di questo programma</translation>
        </message>
        <message>
            <source>无法读取: 没有读取这个文件的权限</source>
            <translation>Impossibile leggerlo: manca il permesso di leggere questo file</translation>
        </message>
        <message>
            <source>无法读取这个文件</source>
            <translation>Impossibile leggere questo file</translation>
        </message>
        <message>
            <source>不是普通的文件 (可能是管道或设备), 无法从中读取数据库</source>
            <translation>Non è un file normale (forse una pipe o un dispositivo); non se ne può leggere un database</translation>
        </message>
        <message>
            <source>读取这个文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>Non è stato possibile leggere il disco durante la lettura di questo file. Ciò non significa che il file sia danneggiato.
Riprovare; se l'errore si ripete, controllare il disco.</translation>
        </message>
    </context>
    <context>
        <name>DicQuickManageDlg</name>
        <message>
            <source>新增</source>
            <translation>Aggiungi</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Elimina</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Salva</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>Annulla modifiche</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Esci</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>确定删除当前行</source>
            <translation>Eliminare la riga selezionata?</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Salvataggio non riuscito.</translation>
        </message>
        <message>
            <source>这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。</source>
            <translation>Questa voce esiste già; ogni voce può essere salvata una sola volta. Modificare o eliminare la riga ripetuta, poi salvare di nuovo.</translation>
        </message>
        <message>
            <source>数据库没有接受这次修改。请检查输入的内容, 然后再保存。</source>
            <translation>Il database non ha accettato questa modifica. Controllare i dati inseriti, poi salvare di nuovo.</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message numerus="yes">
            <source>已保存 %n 个条目。</source>
            <translation>
                <numerusform>%n voce salvata.</numerusform>
                <numerusform>%n voci salvate.</numerusform>
            </translation>
        </message>
        <message>
            <source>没有内容的新行没有保存。</source>
            <translation>Le righe nuove senza contenuto non sono state salvate.</translation>
        </message>
        <message numerus="yes">
            <source>另外 %n 个条目已经保存。</source>
            <translation>
                <numerusform>È stata salvata %n altra voce.</numerusform>
                <numerusform>Sono state salvate altre %n voci.</numerusform>
            </translation>
        </message>
        <message>
            <source>已保存字典</source>
            <translation>Dizionario salvato</translation>
        </message>
    </context>
    <context>
        <name>DownloadProgressDialog</name>
        <message>
            <source>下载中</source>
            <translation>Download in corso…</translation>
        </message>
    </context>
    <context>
        <name>ExitDialog</name>
        <message>
            <source>退出</source>
            <translation>Esci</translation>
        </message>
        <message>
            <source>确认退出程序</source>
            <translation>Uscire dal programma?</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Annulla</translation>
        </message>
    </context>
    <context>
        <name>HospitalSetDialog</name>
        <message>
            <source>医院名称</source>
            <translation>Nome dell'ospedale</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>医院Logo</source>
            <translation>Logo dell'ospedale</translation>
        </message>
        <message>
            <source>上传</source>
            <translation>Carica</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Elimina</translation>
        </message>
        <message>
            <source>请选择.png格式图片上传</source>
            <translation>Scegliere un'immagine .png da caricare</translation>
        </message>
        <message>
            <source>医院表中没有记录</source>
            <translation>La tabella dell'ospedale non ha righe.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Salvataggio non riuscito.</translation>
        </message>
        <message>
            <source>上传Logo失败</source>
            <translation>Impossibile caricare il logo.</translation>
        </message>
        <message>
            <source>请选择公司Logo</source>
            <translation>Scegli il logo</translation>
        </message>
        <message>
            <source>所选文件不是可以读取的图片。</source>
            <translation>Il file scelto non è un'immagine leggibile.</translation>
        </message>
        <message>
            <source>图片太大：最多 %1 百万像素、%2 MB。</source>
            <translation>L'immagine è troppo grande: al massimo %1 megapixel e %2 MB.</translation>
        </message>
        <message>
            <source>原有的Logo保持不变。</source>
            <translation>Il logo attuale resta invariato.</translation>
        </message>
    </context>
    <context>
        <name>InstallerLauncher</name>
        <message>
            <source>找不到安装程序 %1</source>
            <translation>Programma di installazione %1 non trovato</translation>
        </message>
        <message>
            <source>安装程序 %1 校验失败</source>
            <translation>Il programma di installazione %1 non ha superato la verifica</translation>
        </message>
        <message>
            <source>无法启动安装程序 %1</source>
            <translation>Impossibile avviare il programma di installazione %1</translation>
        </message>
    </context>
    <context>
        <name>KeptResultsNote</name>
        <message>
            <source>%1 质控 %2</source>
            <translation>%1 CQ %2</translation>
        </message>
        <message>
            <source>磁盘已满</source>
            <translation>il disco è pieno</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用</source>
            <translation>il database è in uso da un altro programma</translation>
        </message>
        <message>
            <source>数据库文件已损坏</source>
            <translation>il file del database è danneggiato</translation>
        </message>
        <message>
            <source>数据库没有接受</source>
            <translation>il database non li ha accettati</translation>
        </message>
        <message>
            <source>、</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n risultato non è stato salvato e viene riprovato automaticamente: %1 (analizzatore %2: %3)</numerusform>
                <numerusform>%n risultati non sono stati salvati e vengono riprovati automaticamente: %1 (analizzatore %2: %3)</numerusform>
            </translation>
        </message>
        <message>
            <source>，</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试 (%1)：</source>
            <translation>
                <numerusform>%n risultato non è stato salvato e viene riprovato automaticamente (%1):</numerusform>
                <numerusform>%n risultati non sono stati salvati e vengono riprovati automaticamente (%1):</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 (分析仪 %2)</source>
            <translation>%1 (analizzatore %2)</translation>
        </message>
        <message>
            <source>，未能暂存到磁盘</source>
            <translation>, non conservato neanche sul disco</translation>
        </message>
        <message numerus="yes">
            <source>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</source>
            <translation>
                <numerusform>%n risultato non è stato salvato né nel database né sul disco ed è andato perso:</numerusform>
                <numerusform>%n risultati non sono stati salvati né nel database né sul disco e sono andati persi:</numerusform>
            </translation>
        </message>
        <message>
            <source>请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。</source>
            <translation>Liberare spazio sul disco; dopo il prossimo avvio, far inviare di nuovo questi risultati all'analizzatore con "Sincronizza".</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n risultato non è stato salvato e viene riprovato automaticamente; non è stato conservato neanche sul disco, non chiudere il programma: %1 (analizzatore %2: %3)</numerusform>
                <numerusform>%n risultati non sono stati salvati e vengono riprovati automaticamente; alcuni non sono stati conservati neanche sul disco, non chiudere il programma: %1 (analizzatore %2: %3)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>另有 %n 个，详见日志</source>
            <translation>
                <numerusform>e altri %n, elencati nel log</numerusform>
                <numerusform>e altri %n, elencati nel log</numerusform>
            </translation>
        </message>
        <message>
            <source>磁盘读写出错</source>
            <translation>il disco non è riuscito a leggere o scrivere</translation>
        </message>
        <message>
            <source>数据库文件不能写入 (没有写入它的权限)</source>
            <translation>il file del database non può essere scritto (manca il permesso di scrittura)</translation>
        </message>
        <message>
            <source>数据库所在的文件夹不能写入 (没有写入它的权限)</source>
            <translation>la cartella del database non può essere scritta (manca il permesso di scrittura)</translation>
        </message>
        <message>
            <source>数据库所在的磁盘只能读取</source>
            <translation>il disco del database può essere solo letto</translation>
        </message>
        <message>
            <source>数据库文件不能读取 (没有读取它的权限)</source>
            <translation>il file del database non può essere letto (manca il permesso di lettura)</translation>
        </message>
        <message>
            <source>数据库出错，正在检查数据库文件</source>
            <translation>il database ha segnalato un errore; il file è in verifica</translation>
        </message>
    </context>
    <context>
        <name>LISComInterface</name>
        <message>
            <source>打开LIS串口失败</source>
            <translation>Impossibile aprire la porta seriale LIS</translation>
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
            <translation>Scegliere la lingua:</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Lingua</translation>
        </message>
    </context>
    <context>
        <name>LisDeliveryLabel</name>
        <message numerus="yes">
            <source>自 %1 起有 %n 个结果未送达LIS，请用“LIS上传”重新发送</source>
            <translation>
                <numerusform>%n risultato non è arrivato al LIS dalle %1; inviarlo di nuovo con "Invia al LIS".</numerusform>
                <numerusform>%n risultati non sono arrivati al LIS dalle %1; inviarli di nuovo con "Invia al LIS".</numerusform>
            </translation>
        </message>
        <message>
            <source>LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口</source>
            <translation>La porta LIS %1 non è aperta: i risultati non arriveranno al LIS. Controllare il cavo o scegliere la porta in "Impostazioni › Impostazioni LIS".</translation>
        </message>
        <message>
            <source>LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中重新选择端口</source>
            <translation>Il dispositivo sulla porta LIS %1 non è quello del LIS: i risultati non arriveranno al LIS. Controllare i cavi o scegliere di nuovo la porta in "Impostazioni › Impostazioni LIS".</translation>
        </message>
    </context>
    <context>
        <name>LisSelDialog</name>
        <message>
            <source>LIS系统：</source>
            <translation>Porta LIS:</translation>
        </message>
        <message>
            <source>波特率：</source>
            <translation>Velocità (baud):</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Impostazioni LIS</translation>
        </message>
        <message>
            <source>LIS串口打开失败,串口正忙</source>
            <translation>Impossibile aprire la porta LIS: la porta è occupata.</translation>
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
            <translation>Accesso</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>登录口令</source>
            <translation>Password</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Blocco maiuscole attivo</translation>
        </message>
        <message>
            <source>无线登录</source>
            <translation>Accedi</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Inserire un numero di dispositivo valido.</translation>
        </message>
        <message>
            <source>请输入登录口令</source>
            <translation>Inserire la password.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>Il codice è scaduto. Inserire il nuovo codice.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Accesso non riuscito. Controllare la connessione di rete.</translation>
        </message>
        <message>
            <source>登录失败，口令错误</source>
            <translation>Accesso non riuscito: password errata.</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>Eliminare questa voce?</translation>
        </message>
        <message>
            <source>无法重新连接设备 %1，请重新登录</source>
            <translation>Impossibile ricollegarsi al dispositivo %1. Accedere di nuovo.</translation>
        </message>
    </context>
    <context>
        <name>LoginInWidget</name>
        <message>
            <source>登录即视为同意《隐私政策》</source>
            <translation>Accedendo si accetta l'Informativa sulla privacy</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>Accesso</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>动态码</source>
            <translation>Codice di accesso</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Blocco maiuscole attivo</translation>
        </message>
        <message>
            <source>云连接</source>
            <translation>Cloud</translation>
        </message>
        <message>
            <source>数据线直连</source>
            <translation>Cavo dati</translation>
        </message>
        <message>
            <source>局域网连接</source>
            <translation>Rete locale</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Inserire un numero di dispositivo valido.</translation>
        </message>
        <message>
            <source>请输入登录动态码</source>
            <translation>Inserire il codice di accesso.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>Il codice è scaduto. Inserire il nuovo codice.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Accesso non riuscito. Controllare la connessione di rete.</translation>
        </message>
        <message>
            <source>登录失败，动态码错误</source>
            <translation>Accesso non riuscito: codice di accesso errato.</translation>
        </message>
        <message>
            <source>当前连接设备  %1</source>
            <translation>Dispositivo collegato  %1</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>Eliminare questa voce?</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Velqor检验数据管理软件</source>
            <translation>Velqor Gestione Dati di Laboratorio</translation>
        </message>
        <message>
            <source>查找设备</source>
            <translation>Cerca dispositivo</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sincronizza</translation>
        </message>
        <message>
            <source>设备切换</source>
            <translation>Cambia dispositivo</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Backup</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Ricerca</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Impostazioni</translation>
        </message>
        <message>
            <source>帮助</source>
            <translation>Guida</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Esci</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>当前实时连接已经断开，请重新登录</source>
            <translation>La connessione in tempo reale è stata persa. Accedere di nuovo.</translation>
        </message>
        <message>
            <source>没有可用的串口</source>
            <translation>Nessuna porta seriale disponibile.</translation>
        </message>
        <message>
            <source>局域网中IP地址为：%1的计算机上存在正在运行的服务</source>
            <translation>Un server Vexaline è già in esecuzione sul computer con indirizzo IP %1 in questa rete.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Aggiornamento riuscito. Il programma di installazione verrà avviato alla chiusura del programma.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Aggiornamento non riuscito.</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果未能保存：%2</source>
            <translation>Il risultato dell'analizzatore %1 non è stato salvato: %2</translation>
        </message>
        <message>
            <source>正在查找局域网中的其他服务器…</source>
            <translation>Ricerca di altri server in rete…</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果已保存，但%2</source>
            <translation>Il risultato dell'analizzatore %1 è stato salvato, ma %2</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Impostazioni LIS</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Giorni</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Femmina</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Anni</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mesi</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Maschio</translation>
        </message>
    </context>
    <context>
        <name>NewVersionNotice</name>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>发现新版本。</source>
            <translation>È disponibile una nuova versione.</translation>
        </message>
        <message>
            <source>开始更新</source>
            <translation>Avvia aggiornamento</translation>
        </message>
    </context>
    <context>
        <name>OpenRefusal</name>
        <message>
            <source>这个文件不能写入 (没有写入它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>Questo file non può essere scritto (manca il permesso di scrittura).
Chiedere all'amministratore di dare all'utente che esegue il programma il permesso di lettura e scrittura su questo file, poi riavviare il programma.</translation>
        </message>
        <message>
            <source>它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立它的日志文件。
请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。</source>
            <translation>La sua cartella %1 non può essere scritta (manca il permesso di scrittura), e il programma tiene il registro del file accanto ad esso.
Chiedere all'amministratore di dare all'utente che esegue il programma il permesso di lettura e scrittura su questa cartella, poi riavviare il programma.</translation>
        </message>
        <message>
            <source>它所在的磁盘只能读取, 不能写入 (文件夹 %1)。
请把数据文件夹放在可以写入的磁盘上, 再启动软件。</source>
            <translation>Il suo disco può essere solo letto, non scritto (cartella %1).
Mettere la cartella dei dati su un disco scrivibile, poi riavviare il programma.</translation>
        </message>
        <message>
            <source>这个文件不能读取 (没有读取它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>Questo file non può essere letto (manca il permesso di lettura).
Chiedere all'amministratore di dare all'utente che esegue il programma il permesso di lettura e scrittura su questo file, poi riavviare il programma.</translation>
        </message>
        <message>
            <source>读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。
请再启动一次软件; 如果仍然出错, 请检查磁盘。</source>
            <translation>Il disco ha dato un errore durante la lettura o la scrittura di questo file. Ciò non significa che il file sia danneggiato: i risultati salvati non sono cambiati.
Avviare il programma ancora una volta; se l'errore si ripete, controllare il disco.</translation>
        </message>
        <message>
            <source>它所在的磁盘已满 (文件夹 %1)。
请腾出磁盘空间, 再启动软件。</source>
            <translation>Il suo disco è pieno (cartella %1).
Liberare spazio sul disco, poi riavviare il programma.</translation>
        </message>
        <message>
            <source>另一个程序正在使用这个文件。
请关闭那个程序, 再启动软件。</source>
            <translation>Un altro programma sta usando questo file.
Chiudere quel programma, poi riavviare questo.</translation>
        </message>
        <message>
            <source>这个文件已损坏, 无法使用。
详情已写入日志。</source>
            <translation>Questo file è danneggiato e non può essere usato.
I dettagli sono nel registro.</translation>
        </message>
        <message>
            <source>数据库引擎没有接受这个文件。
详情已写入日志; 请联系技术支持并提供日志文件。</source>
            <translation>Il motore del database non ha accettato questo file.
I dettagli sono nel registro; contattare l'assistenza tecnica e inviare il file di registro.</translation>
        </message>
    </context>
    <context>
        <name>PatientInfoWidget</name>
        <message>
            <source>检测日期</source>
            <translation>Data esame</translation>
        </message>
        <message>
            <source>病    区</source>
            <translation>Reparto</translation>
        </message>
        <message>
            <source>病 历 号</source>
            <translation>N. cartella</translation>
        </message>
        <message>
            <source>姓    名</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>身 份 证</source>
            <translation>Documento d'identità</translation>
        </message>
        <message>
            <source>性    别</source>
            <translation>Sesso</translation>
        </message>
        <message>
            <source>年    龄</source>
            <translation>Età</translation>
        </message>
        <message>
            <source>科    别</source>
            <translation>Reparto clinico</translation>
        </message>
        <message>
            <source>床    号</source>
            <translation>N. letto</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo di campione</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Richiedente</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Ora richiesta</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Eseguito da</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisionato da</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnosi</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>Note</translation>
        </message>
        <message>
            <source>请选中病例信息后再编辑检验信息，并保存</source>
            <translation>Selezionare prima un campione, quindi modificarne i dati e salvare.</translation>
        </message>
        <message>
            <source>检验信息</source>
            <translation>Dati del campione</translation>
        </message>
        <message>
            <source>病历信息</source>
            <translation>Campioni</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Risultati</translation>
        </message>
        <message>
            <source>"*"表示该项目超出试剂线性范围</source>
            <translation>"*" indica un risultato fuori dall'intervallo lineare del reagente</translation>
        </message>
        <message>
            <source>低于参考范围下限</source>
            <translation>Sotto l'intervallo di riferimento</translation>
        </message>
        <message>
            <source>高于参考范围上限</source>
            <translation>Sopra l'intervallo di riferimento</translation>
        </message>
        <message>
            <source>未出值</source>
            <translation>Nessun risultato</translation>
        </message>
        <message>
            <source>增加其他设备检验的项目</source>
            <translation>Test aggiunti da altri strumenti</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Salva</translation>
        </message>
        <message>
            <source>显示全部</source>
            <translation>Mostra tutto</translation>
        </message>
        <message>
            <source>打印(F2)</source>
            <translation>Stampa (F2)</translation>
        </message>
        <message>
            <source>打印预览(V)</source>
            <translation>Anteprima (V)</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Seleziona tutto</translation>
        </message>
        <message>
            <source>合并报告</source>
            <translation>Unisci referti</translation>
        </message>
        <message>
            <source>删除报告</source>
            <translation>Elimina referti</translation>
        </message>
        <message>
            <source>增加项目</source>
            <translation>Aggiungi test</translation>
        </message>
        <message>
            <source>LIS上传</source>
            <translation>Invia al LIS</translation>
        </message>
        <message>
            <source>删 除</source>
            <translation>Elimina</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>请选择两个以上检验病例</source>
            <translation>Selezionare almeno due campioni.</translation>
        </message>
        <message>
            <source>没有病例可以删除</source>
            <translation>Nessun campione selezionato da eliminare.</translation>
        </message>
        <message>
            <source>样本未保存: %1</source>
            <translation>Il campione non è stato salvato: %1</translation>
        </message>
        <message>
            <source>样本未删除: %1</source>
            <translation>Il campione non è stato eliminato: %1</translation>
        </message>
        <message>
            <source>确定删除勾选的 %1 个样本吗?
%2
样本的全部检验结果将一并删除。
删除后无法恢复。</source>
            <translation>Eliminare i campioni selezionati (%1)?
%2
Tutti i loro risultati vengono eliminati con essi.
L'operazione non può essere annullata.</translation>
        </message>
        <message numerus="yes">
            <source>上方有 %n 个新样本</source>
            <translation>
                <numerusform>%n nuovo campione sopra</numerusform>
                <numerusform>%n nuovi campioni sopra</numerusform>
            </translation>
        </message>
        <message>
            <source>显示最新的样本</source>
            <translation>Mostra i campioni più recenti</translation>
        </message>
        <message>
            <source>已保存 样本 %1</source>
            <translation>Campione salvato: %1</translation>
        </message>
    </context>
    <context>
        <name>PatientLisUploader</name>
        <message>
            <source>LIS数据发送失败，请检查LIS连接</source>
            <translation>Impossibile inviare i dati al LIS. Controllare il collegamento.</translation>
        </message>
        <message>
            <source>LIS数据已发送</source>
            <translation>Dati inviati al LIS.</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>La porta seriale LIS non è aperta.</translation>
        </message>
        <message>
            <source>请先勾选或选中要上传的样本</source>
            <translation>Spuntare o selezionare prima i campioni da inviare.</translation>
        </message>
        <message numerus="yes">
            <source>已发送 %n 个样本:</source>
            <translation>
                <numerusform>Inviato %n campione:</numerusform>
                <numerusform>Inviati %n campioni:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本:</source>
            <translation>
                <numerusform>Impossibile inviare %n campione:</numerusform>
                <numerusform>Impossibile inviare %n campioni:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本，请检查LIS连接:</source>
            <translation>
                <numerusform>Impossibile inviare %n campione. Controllare il collegamento LIS:</numerusform>
                <numerusform>Impossibile inviare %n campioni. Controllare il collegamento LIS:</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>PatientOutputController</name>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>报表准备失败：%1</source>
            <translation>Impossibile preparare il referto: %1</translation>
        </message>
        <message>
            <source>选中的样本没有可打印的检验项目</source>
            <translation>I campioni selezionati non hanno test da stampare.</translation>
        </message>
        <message>
            <source>报表预览失败：%1</source>
            <translation>Impossibile mostrare l'anteprima: %1</translation>
        </message>
        <message>
            <source>报表打印失败：%1</source>
            <translation>Impossibile stampare il referto: %1</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Stampa</translation>
        </message>
        <message>
            <source>正在准备 %1 个样本的报表</source>
            <translation>Preparazione del referto di %1 campioni</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>Il referto non ha dati del paziente.</translation>
        </message>
    </context>
    <context>
        <name>PatientTestDelegate</name>
        <message>
            <source>该项目已存在！</source>
            <translation>Questo test è già nell'elenco.</translation>
        </message>
        <message>
            <source>输入格式错误！xx -- xx</source>
            <translation>Formato non valido. Inserire l'intervallo come xx -- xx</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Attenzione</translation>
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
            <translation>Informativa sulla privacy</translation>
        </message>
    </context>
    <context>
        <name>PrintSetDialog</name>
        <message>
            <source>A5纵向打印</source>
            <translation>A5 verticale</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>A5 orizzontale</translation>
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
            <translation>Nome</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sesso</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Età</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>N. cartella</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Reparto</translation>
        </message>
        <message>
            <source>病区</source>
            <translation>Degenza</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo di campione</translation>
        </message>
        <message>
            <source>床号</source>
            <translation>Letto</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnosi</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Lotto disco</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Risultato</translation>
        </message>
        <message>
            <source>结果提示</source>
            <translation>Indicatore</translation>
        </message>
        <message>
            <source>参考范围</source>
            <translation>Intervallo di riferimento</translation>
        </message>
        <message>
            <source>参考单位</source>
            <translation>Unità</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Inviato il</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Analizzato il</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>Stampato il</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Richiesto da</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Analizzato da</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisionato da</translation>
        </message>
        <message>
            <source>备注</source>
            <translation>Note</translation>
        </message>
        <message>
            <source>注：本次检验结果仅对该样本负责</source>
            <translation>Nota: questi risultati si riferiscono solo a questo campione.</translation>
        </message>
        <message>
            <source>检验报告单</source>
            <translation>Referto di laboratorio</translation>
        </message>
        <message>
            <source>生化检验报告单</source>
            <translation>Referto di chimica clinica</translation>
        </message>
        <message>
            <source>演示用检测结果</source>
            <translation>Risultati dimostrativi</translation>
        </message>
        <message>
            <source>备注：'*' 该检测项目，非本机检测项目</source>
            <translation>Nota: '*' indica un test non eseguito su questo analizzatore.</translation>
        </message>
        <message>
            <source>样本状态:</source>
            <translation>Stato del campione:</translation>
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
            <translation>Nome cinese</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>数据库驱动 %1 不可用</source>
            <translation>Il driver del database %1 non è disponibile</translation>
        </message>
        <message>
            <source>助记符</source>
            <translation>Mnemonico</translation>
        </message>
        <message>
            <source>参考下限</source>
            <translation>Limite inferiore</translation>
        </message>
        <message>
            <source>参考上限</source>
            <translation>Limite superiore</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>检测时间</source>
            <translation>Ora del test</translation>
        </message>
        <message>
            <source>质控结果</source>
            <translation>Risultato CQ</translation>
        </message>
        <message>
            <source>标本类型</source>
            <translation>Tipo di campione</translation>
        </message>
        <message>
            <source>名称</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnosi clinica</translation>
        </message>
        <message>
            <source>年龄下限</source>
            <translation>Età minima</translation>
        </message>
        <message>
            <source>年龄上限</source>
            <translation>Età massima</translation>
        </message>
        <message>
            <source>缺少时区数据 Asia/Shanghai，请安装 tzdata</source>
            <translation>Manca il fuso orario Asia/Shanghai; installare tzdata</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1: %2</source>
            <translation>Impossibile aprire il file del database %1: %2</translation>
        </message>
        <message>
            <source>质控检验报告单</source>
            <translation>Referto controllo qualità</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lotto CQ</translation>
        </message>
        <message>
            <source>检验日期</source>
            <translation>Data esame</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo di pannello</translation>
        </message>
        <message>
            <source>项目单位</source>
            <translation>Unità</translation>
        </message>
        <message>
            <source>质控项目</source>
            <translation>Test CQ</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Target</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>DS</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Data CQ</translation>
        </message>
        <message>
            <source>至</source>
            <translation>a</translation>
        </message>
        <message>
            <source>无法读取质控图图片 %1</source>
            <translation>Impossibile leggere l'immagine del grafico CQ %1</translation>
        </message>
        <message>
            <source>检查发现至少 %1 处错误</source>
            <translation>Il controllo ha trovato almeno %1 errori</translation>
        </message>
        <message>
            <source>检查发现 %1 处错误</source>
            <translation>Il controllo ha trovato %1 errori</translation>
        </message>
        <message>
            <source>数据库文件 %1 已损坏。
%2, 已存的结果可能无法读取。

请尽快用 "数据备份" 中的 "数据恢复" 恢复最近的一个备份。
详情已写入日志。</source>
            <translation>Il file del database %1 è danneggiato.
%2; i risultati salvati potrebbero essere illeggibili.

Ripristinare al più presto il backup più recente con "Ripristina" in "Backup".
I dettagli sono nel registro.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘无法读取。
这不表示文件已损坏, 已存的结果没有改变。

请稍后再试 (下次启动时会再次检查), 并检查磁盘。
详情已写入日志。</source>
            <translation>Non è stato possibile leggere il disco durante il controllo del file del database %1.
Ciò non significa che il file sia danneggiato: i risultati salvati non sono cambiati.

Riprovare più tardi (il prossimo avvio lo controlla di nuovo) e controllare il disco.
I dettagli sono nel registro.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。
请检查磁盘。
详情已写入日志。</source>
            <translation>Durante il controllo del file del database %1 il disco una volta non è stato leggibile; riletto, il file è integro.
Controllare il disco.
I dettagli sono nel registro.</translation>
        </message>
        <message>
            <source>  质控图</source>
            <translation>  Grafico CQ</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Giorni</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Femmina</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Anni</translation>
        </message>
        <message>
            <source>无法切换到预写日志模式</source>
            <translation>Impossibile attivare il registro write-ahead</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1:
%2</source>
            <translation>Impossibile aprire il file di database %1:
%2</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mesi</translation>
        </message>
        <message>
            <source>未知</source>
            <translation>Sconosciuto</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Maschio</translation>
        </message>
    </context>
    <context>
        <name>QcChartDialog</name>
        <message>
            <source>质控图</source>
            <translation>Grafico CQ</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Data CQ</translation>
        </message>
        <message>
            <source>至</source>
            <translation>a</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo di pannello</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lotto CQ</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>打印模式为A4打印</source>
            <translation>Stampa su A4</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Cerca</translation>
        </message>
        <message>
            <source>预览</source>
            <translation>Anteprima</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Stampa</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>检测记录已经超过40条，请重新设定质控日期!</source>
            <translation>Sono stati trovati più di 40 record CQ. Scegliere un periodo CQ più breve.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>无法保存质控图图片 %1</source>
            <translation>Impossibile salvare l'immagine del grafico CQ %1</translation>
        </message>
        <message>
            <source>暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。</source>
            <translation>Il valore target o la DS non sono ancora impostati. Impostarli in "Impostazioni" &gt; "Parametri CQ" e riprovare.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果，现为设备 %2。</source>
            <translation>Nessun risultato CQ del dispositivo %1 in questo periodo; viene mostrato il dispositivo %2.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果。</source>
            <translation>Nessun risultato CQ del dispositivo %1 in questo periodo.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。</source>
            <translation>Il dispositivo %1 non ha risultati CQ di %2 %3 in questo periodo; viene mostrato %4.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果。</source>
            <translation>Il dispositivo %1 non ha risultati CQ di %2 %3 in questo periodo.</translation>
        </message>
    </context>
    <context>
        <name>QcChartReportDriver</name>
        <message>
            <source>质控图的靶值或标准差无法绘制，不能打印质控图报告</source>
            <translation>Il valore target o la DS del grafico CQ non può essere rappresentato; il referto del grafico CQ non è stato stampato.</translation>
        </message>
    </context>
    <context>
        <name>QcManagerDialog</name>
        <message>
            <source>质控参数</source>
            <translation>Parametri CQ</translation>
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
            <translation>DS</translation>
        </message>
        <message>
            <source>单 位</source>
            <translation>Unità</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo di pannello</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lotto CQ</translation>
        </message>
        <message>
            <source>查看</source>
            <translation>Visualizza</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Salva</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Salvataggio non riuscito</translation>
        </message>
        <message>
            <source>%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>Il valore target "%2" di %1 non è valido: inserire un numero da %3 a %4.</translation>
        </message>
        <message>
            <source>%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>La DS "%2" di %1 non è valida: inserire un numero da %3 a %4.</translation>
        </message>
        <message>
            <source>已保存质控参数</source>
            <translation>Parametri CQ salvati</translation>
        </message>
    </context>
    <context>
        <name>QcResultReportTemplate</name>
        <message>
            <source>报表没有质控数据</source>
            <translation>Il referto non ha dati CQ</translation>
        </message>
    </context>
    <context>
        <name>QcTestDelegate</name>
        <message>
            <source>未输入质控结果，结果未修改。</source>
            <translation>Non è stato inserito alcun risultato CQ; il risultato non è stato modificato.</translation>
        </message>
        <message>
            <source>“%1”不是有效的质控结果，结果未修改。</source>
            <translation>"%1" non è un risultato CQ valido; il risultato non è stato modificato.</translation>
        </message>
        <message>
            <source>请输入 %1 至 %2 之间的数值。</source>
            <translation>Inserire un numero da %1 a %2.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Salvataggio non riuscito</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>Il referto non ha pagine da produrre.</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>Impossibile aprire la stampante o il file di uscita.</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>Impossibile iniziare una nuova pagina.</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>Impossibile completare l'uscita.</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>Impossibile scrivere il file %1.</translation>
        </message>
    </context>
    <context>
        <name>ReportObject</name>
        <message>
            <source>报表函数声明无效: %1</source>
            <translation>Dichiarazione di funzione del referto non valida: %1</translation>
        </message>
        <message>
            <source>找不到报表模板 "%1"</source>
            <translation>Modello di referto "%1" non trovato.</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>Il modello di referto "%1" non ha il componente "%2".</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>Nessun modello di referto caricato.</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Impossibile leggere i dati del referto (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>Il referto non ha pagine da mostrare.</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Anteprima di stampa</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>Il referto non ha pagine da stampare.</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Stampa non riuscita: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>Nessuna stampante disponibile.</translation>
        </message>
        <message>
            <source>报表预览失败</source>
            <translation>Impossibile aprire l'anteprima di stampa</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Stampa</translation>
        </message>
        <message>
            <source>正在打印 %1 页</source>
            <translation>Stampa di %1 pagine</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
    </context>
    <context>
        <name>ReportPreviewDialog</name>
        <message>
            <source>打印</source>
            <translation>Stampa</translation>
        </message>
        <message>
            <source>适合宽度</source>
            <translation>Adatta alla larghezza</translation>
        </message>
        <message>
            <source>适合页面</source>
            <translation>Adatta alla pagina</translation>
        </message>
        <message>
            <source>放大</source>
            <translation>Ingrandisci</translation>
        </message>
        <message>
            <source>缩小</source>
            <translation>Riduci</translation>
        </message>
        <message>
            <source>第一页</source>
            <translation>Prima pagina</translation>
        </message>
        <message>
            <source>上一页</source>
            <translation>Pagina precedente</translation>
        </message>
        <message>
            <source>下一页</source>
            <translation>Pagina successiva</translation>
        </message>
        <message>
            <source>最后一页</source>
            <translation>Ultima pagina</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>Interrompi</translation>
        </message>
        <message>
            <source>停止准备其余的页面</source>
            <translation>Interrompi la preparazione delle altre pagine</translation>
        </message>
        <message>
            <source>正在准备报表：%1 / %2 个样本</source>
            <translation>Preparazione del referto: %1 di %2 campioni</translation>
        </message>
        <message>
            <source>报表未准备完：只有前 %1 页</source>
            <translation>Referto interrotto: ci sono solo le prime %1 pagine</translation>
        </message>
    </context>
    <context>
        <name>RestoreCopy</name>
        <message>
            <source>本软件无法使用所选文件: 它的数据表与本软件需要的不符</source>
            <translation>Questo programma non può usare il file scelto: le sue tabelle non corrispondono a quelle richieste dal programma.</translation>
        </message>
        <message>
            <source>没有可以恢复的文件</source>
            <translation>Nessun file pronto da ripristinare.</translation>
        </message>
        <message>
            <source>数据库的日志没有写回数据库文件</source>
            <translation>Il registro del database non è stato riscritto nel file del database.</translation>
        </message>
        <message>
            <source>无法保留原来的数据库文件 (磁盘可能已满)</source>
            <translation>Impossibile conservare il file attuale del database (il disco potrebbe essere pieno).</translation>
        </message>
        <message>
            <source>无法移开原来的数据库日志</source>
            <translation>Impossibile spostare il registro del database attuale.</translation>
        </message>
        <message>
            <source>无法用所选文件替换数据库文件</source>
            <translation>Impossibile sostituire il file del database con il file scelto.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>Non è stato possibile leggere il database attuale, quindi non si sono potuti contare i campioni che il ripristino lascerebbe fuori.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹 (磁盘可能已满)</source>
            <translation>Impossibile copiare il file scelto nella cartella del database (il disco potrebbe essere pieno).</translation>
        </message>
    </context>
    <context>
        <name>ResultQCDialog</name>
        <message>
            <source>质控结果</source>
            <translation>Risultati CQ</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Seleziona tutto</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Anteprima di stampa</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Stampa</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lotto CQ</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Data CQ</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>请勾选需要打印的记录！</source>
            <translation>Selezionare i record da stampare!</translation>
        </message>
    </context>
    <context>
        <name>ResultRecordSink</name>
        <message>
            <source>记录的检测时间或仪器编号无法读取</source>
            <translation>il tempo di analisi o il numero dell'analizzatore del record non è leggibile</translation>
        </message>
    </context>
    <context>
        <name>SampleStore</name>
        <message>
            <source>数据库中有 %1 条该样本的记录, 应为 1 条, 未保存</source>
            <translation>Il database contiene %1 record di questo campione invece di uno; non è stato salvato nulla</translation>
        </message>
    </context>
    <context>
        <name>SchemaObjects</name>
        <message>
            <source>触发器</source>
            <translation>un trigger</translation>
        </message>
        <message>
            <source>视图</source>
            <translation>una vista</translation>
        </message>
        <message>
            <source>数据表</source>
            <translation>una tabella</translation>
        </message>
        <message>
            <source>索引</source>
            <translation>un indice</translation>
        </message>
        <message>
            <source>数据表定义</source>
            <translation>una definizione di tabella</translation>
        </message>
        <message>
            <source>所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入的结果, 所以本软件不使用这个文件。</source>
            <translation>Il file scelto non è un backup del database così come lo crea questo programma: contiene %1 che questo programma non crea mai. Potrebbe modificare i risultati salvati in seguito, quindi il programma non usa questo file.</translation>
        </message>
    </context>
    <context>
        <name>SchemaSteps</name>
        <message>
            <source>数据库升级步骤 %1 无法开始: %2</source>
            <translation>Impossibile avviare il passo di aggiornamento del database %1: %2</translation>
        </message>
        <message>
            <source>数据库升级步骤 %1 失败, 已撤销: %2</source>
            <translation>Il passo di aggiornamento del database %1 non è riuscito ed è stato annullato: %2</translation>
        </message>
        <message>
            <source>数据库缺少数据表 %1</source>
            <translation>Nel database manca la tabella %1</translation>
        </message>
        <message>
            <source>数据表 %1 的第 %2 列应为 %3</source>
            <translation>La colonna %2 della tabella %1 dovrebbe essere %3</translation>
        </message>
        <message>
            <source>数据表 %1 只复制了 %2 行, 应为 %3 行</source>
            <translation>Solo %2 delle %3 righe della tabella %1 sono state copiate</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), 已移至数据表 %2; 每个样本保留最先存入的一行</source>
            <translation>Table_PatientInfo conteneva %1 copie in più di campioni (stessa ora di esame e analizzatore); sono state spostate nella tabella %2, e ogni campione conserva la riga salvata per prima</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有重复的样本, 未建立唯一键</source>
            <translation>Table_PatientInfo contiene campioni duplicati; la chiave univoca non è stata creata</translation>
        </message>
    </context>
    <context>
        <name>SearchDialog</name>
        <message>
            <source>结果查询</source>
            <translation>Ricerca</translation>
        </message>
        <message>
            <source>病患查询</source>
            <translation>Ricerca pazienti</translation>
        </message>
        <message>
            <source>质控查询</source>
            <translation>Ricerca CQ</translation>
        </message>
        <message>
            <source>质控图</source>
            <translation>Grafico CQ</translation>
        </message>
    </context>
    <context>
        <name>SearchPatientDialog</name>
        <message>
            <source>检测日期</source>
            <translation>Data esame</translation>
        </message>
        <message>
            <source>至</source>
            <translation>A</translation>
        </message>
        <message>
            <source>姓名</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>N. cartella</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sesso</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Età</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>结果范围</source>
            <translation>Intervallo risultato</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Ricerca</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Cerca</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>Tutti</translation>
        </message>
    </context>
    <context>
        <name>SearchQCDialog</name>
        <message>
            <source>质控查询</source>
            <translation>Ricerca CQ</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N. dispositivo</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lotto CQ</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>Tutti</translation>
        </message>
        <message>
            <source>开始时间</source>
            <translation>Da</translation>
        </message>
        <message>
            <source>结束时间</source>
            <translation>A</translation>
        </message>
        <message>
            <source>查 询</source>
            <translation>Cerca</translation>
        </message>
    </context>
    <context>
        <name>SelectDateDialog</name>
        <message>
            <source>年</source>
            <translation>Anno</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mese</translation>
        </message>
        <message>
            <source>日</source>
            <translation>Giorno</translation>
        </message>
        <message>
            <source>时</source>
            <translation>Ora</translation>
        </message>
        <message>
            <source>分</source>
            <translation>Min</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Tenere premuta una freccia per cambiare rapidamente</translation>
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
            <translation>Giorni</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Femmina</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Anni</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mesi</translation>
        </message>
        <message>
            <source>男</source>
            <translation>Maschio</translation>
        </message>
    </context>
    <context>
        <name>StepProgressDialog</name>
        <message>
            <source>取消</source>
            <translation>Annulla</translation>
        </message>
    </context>
    <context>
        <name>StoreResult</name>
        <message>
            <source>磁盘空间已满, 这一操作没有执行, 数据保持原样。请腾出磁盘空间后再试。</source>
            <translation>Il disco è pieno: non è stato fatto nulla e i dati sono rimasti invariati. Liberare spazio sul disco e riprovare.</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。</source>
            <translation>Il database è in uso da un altro programma: non è stato fatto nulla e i dati sono rimasti invariati. Riprovare tra poco.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。</source>
            <translation>Il file del database è danneggiato: non è stato fatto nulla. Ripristinare i dati dal backup più recente.</translation>
        </message>
        <message>
            <source>数据库没有接受这一操作, 数据保持原样。请再试一次; 如果仍然失败, 请联系技术支持并提供日志文件。</source>
            <translation>Il database non ha accettato l'operazione: i dati sono rimasti invariati. Riprovare; se non riesce ancora, contattare l'assistenza tecnica e inviare il file di log.</translation>
        </message>
        <message>
            <source>磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。</source>
            <translation>Il disco non è riuscito a leggere o scrivere; questa operazione non è stata eseguita e i dati sono invariati. Riprovare e controllare il disco.</translation>
        </message>
    </context>
    <context>
        <name>SyncDataDialog</name>
        <message>
            <source>从</source>
            <translation>Da</translation>
        </message>
        <message>
            <source>至</source>
            <translation>A</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Annulla</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sincronizza</translation>
        </message>
        <message>
            <source>已请求 %1 至 %2 的结果</source>
            <translation>Risultati dal %1 al %2 richiesti</translation>
        </message>
    </context>
    <context>
        <name>SystemDialog</name>
        <message>
            <source>病区</source>
            <translation>Degenza</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sesso</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Reparto</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo di campione</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Richiedenti</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Operatori</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisori</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnosi</translation>
        </message>
        <message>
            <source>检验备注</source>
            <translation>Note</translation>
        </message>
        <message>
            <source>医院名称</source>
            <translation>Nome dell'ospedale</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Lingua</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Velocità di trasmissione</translation>
        </message>
        <message>
            <source>软件信息</source>
            <translation>Informazioni</translation>
        </message>
        <message>
            <source>新增项目</source>
            <translation>Test aggiunti</translation>
        </message>
        <message>
            <source>打印设置</source>
            <translation>Formato di stampa</translation>
        </message>
        <message>
            <source>基础设置</source>
            <translation>Impostazioni di base</translation>
        </message>
        <message>
            <source>报告单设置</source>
            <translation>Impostazioni del referto</translation>
        </message>
        <message>
            <source>检验信息设置</source>
            <translation>Informazioni sul test</translation>
        </message>
        <message>
            <source>质控参数</source>
            <translation>Parametri CQ</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Ora di invio</translation>
        </message>
        <message>
            <source>打印项目选择</source>
            <translation>Test stampati</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Impostazioni LIS</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Impostazioni</translation>
        </message>
        <message>
            <source>送检间隔时间</source>
            <translation>Minuti tra invio e test</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Salva</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo di pannello</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>是否打印</source>
            <translation>Stampa</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>保存成功！</source>
            <translation>Salvato.</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Salvataggio non riuscito.</translation>
        </message>
    </context>
    <context>
        <name>UnsavedEditsQuestion</name>
        <message>
            <source>样本的修改尚未保存:
%1
是否保存修改?</source>
            <translation>Le modifiche di questo campione non sono salvate:
%1
Salvarle?</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Avviso</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Salva</translation>
        </message>
        <message>
            <source>放弃修改</source>
            <translation>Annulla modifiche</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Annulla</translation>
        </message>
    </context>
</TS>
