<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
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
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>Política de privacidad</translation>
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
            <translation>Minuto</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Mantenga pulsada una flecha para avanzar rápidamente</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>Aceptar</translation>
        </message>
    </context>
</TS>
