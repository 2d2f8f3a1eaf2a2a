<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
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
        <name>LISComInterface</name>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>Impossibile aprire la porta seriale LIS</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>Il report non contiene dati del paziente</translation>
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
            <translation>Stampa su A5 verticale</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>Stampa su A5 orizzontale</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>Stampa su A4</translation>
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
            <translation>N. letto</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnosi</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Lotto del pannello</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Parametro</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Risultato</translation>
        </message>
        <message>
            <source>结果提示</source>
            <translation>Indicazione</translation>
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
            <translation>Data della richiesta</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Data dell'analisi</translation>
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
            <translation>Eseguito da</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Verificato da</translation>
        </message>
        <message>
            <source>备注</source>
            <translation>Note</translation>
        </message>
        <message>
            <source>注：本次检验结果仅对该样本负责</source>
            <translation>Nota: i risultati si riferiscono solo al campione analizzato.</translation>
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
            <translation>Nota: i parametri contrassegnati con '*' non sono stati misurati su questo analizzatore</translation>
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
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>Il report non ha pagine da produrre</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>Impossibile aprire il dispositivo di uscita</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>Impossibile iniziare una nuova pagina</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>Impossibile completare l'uscita</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>Impossibile scrivere il file %1</translation>
        </message>
    </context>
    <context>
        <name>ReportObject</name>
        <message>
            <source>报表函数声明无效: %1</source>
            <translation>Dichiarazione di funzione del report non valida: %1</translation>
        </message>
        <message>
            <source>找不到报表模板 "%1"</source>
            <translation>Modello di report "%1" non trovato</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>Il modello di report "%1" non contiene il componente "%2"</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>Nessun modello di report caricato</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Lettura dei dati del report non riuscita (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>Il report non ha pagine da visualizzare</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Anteprima di stampa</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>Il report non ha pagine da stampare</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Stampa non riuscita: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>Nessuna stampante disponibile</translation>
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
            <translation>Minuto</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Tenere premuta una freccia per scorrere rapidamente</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>OK</translation>
        </message>
    </context>
</TS>
