<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="zh_CN">
    <context>
        <name>ExitDialog</name>
        <message>
            <source>退出</source>
            <translation>Sair</translation>
        </message>
        <message>
            <source>确认退出程序</source>
            <translation>Tem a certeza de que pretende sair do programa?</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>Política de privacidade</translation>
        </message>
    </context>
    <context>
        <name>SelectDateDialog</name>
        <message>
            <source>年</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mês</translation>
        </message>
        <message>
            <source>日</source>
            <translation>Dia</translation>
        </message>
        <message>
            <source>时</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>分</source>
            <translation>Minuto</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Mantenha premida uma seta para avançar rapidamente</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>OK</translation>
        </message>
    </context>
</TS>
