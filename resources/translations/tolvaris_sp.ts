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
        <name>LISComInterface</name>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>No se pudo abrir el puerto serie del LIS</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>El informe no tiene datos de pacientes</translation>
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
            <translation>Imprimir en A5 vertical</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>Imprimir en A5 horizontal</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>Imprimir en A4</translation>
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
            <translation>N.º de cama</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnóstico</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Lote del panel</translation>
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
            <translation>Indicación</translation>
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
            <translation>Fecha de solicitud</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Fecha del análisis</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>Impreso el</translation>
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
            <translation>Nota: estos resultados corresponden solo a la muestra analizada.</translation>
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
            <translation>Nota: las pruebas marcadas con '*' no se midieron en este analizador</translation>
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
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>El informe no tiene páginas que generar</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>No se puede abrir el dispositivo de salida</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>No se puede comenzar una página nueva</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>No se pudo completar la salida</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>No se puede escribir el archivo %1</translation>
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
            <translation>No se encuentra la plantilla de informe "%1"</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>La plantilla de informe "%1" no tiene el componente "%2"</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>No se ha cargado ninguna plantilla de informe</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Error al leer los datos del informe (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>El informe no tiene páginas que mostrar</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Vista previa de impresión</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>El informe no tiene páginas que imprimir</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Error de impresión: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>No hay ninguna impresora disponible</translation>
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
