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
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>Informativa sulla privacy</translation>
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
