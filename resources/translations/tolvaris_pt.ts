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
        <name>LISComInterface</name>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>Não foi possível abrir a porta série do LIS</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>O relatório não tem dados de doentes</translation>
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
        <name>PrintSetDialog</name>
        <message>
            <source>A5纵向打印</source>
            <translation>Imprimir em A5 vertical</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>Imprimir em A5 horizontal</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>Imprimir em A4</translation>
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
            <translation>Sexo</translation>
        </message>
        <message>
            <source>年龄</source>
            <translation>Idade</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>N.º do processo</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Serviço</translation>
        </message>
        <message>
            <source>病区</source>
            <translation>Enfermaria</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo de amostra</translation>
        </message>
        <message>
            <source>床号</source>
            <translation>N.º da cama</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnóstico</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Lote do painel</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Parâmetro</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Resultado</translation>
        </message>
        <message>
            <source>结果提示</source>
            <translation>Indicação</translation>
        </message>
        <message>
            <source>参考范围</source>
            <translation>Intervalo de referência</translation>
        </message>
        <message>
            <source>参考单位</source>
            <translation>Unidade</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Data do pedido</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Data da análise</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>Impresso em</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Requisitado por</translation>
        </message>
        <message>
            <source>检验者</source>
            <translation>Analisado por</translation>
        </message>
        <message>
            <source>审核者</source>
            <translation>Revisto por</translation>
        </message>
        <message>
            <source>备注</source>
            <translation>Observações</translation>
        </message>
        <message>
            <source>注：本次检验结果仅对该样本负责</source>
            <translation>Nota: estes resultados referem-se apenas à amostra analisada.</translation>
        </message>
        <message>
            <source>检验报告单</source>
            <translation>Relatório de análises</translation>
        </message>
        <message>
            <source>生化检验报告单</source>
            <translation>Relatório de bioquímica</translation>
        </message>
        <message>
            <source>演示用检测结果</source>
            <translation>Resultados de demonstração</translation>
        </message>
        <message>
            <source>备注：'*' 该检测项目，非本机检测项目</source>
            <translation>Nota: os parâmetros marcados com '*' não foram medidos neste analisador</translation>
        </message>
        <message>
            <source>样本状态:</source>
            <translation>Estado da amostra:</translation>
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
            <translation>Nome chinês</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>O relatório não tem páginas para produzir</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>Não é possível abrir o dispositivo de saída</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>Não é possível iniciar uma nova página</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>Não foi possível concluir a saída</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>Não é possível escrever o ficheiro %1</translation>
        </message>
    </context>
    <context>
        <name>ReportObject</name>
        <message>
            <source>报表函数声明无效: %1</source>
            <translation>Declaração de função de relatório inválida: %1</translation>
        </message>
        <message>
            <source>找不到报表模板 "%1"</source>
            <translation>Modelo de relatório "%1" não encontrado</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>O modelo de relatório "%1" não tem o componente "%2"</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>Nenhum modelo de relatório carregado</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Falha ao ler os dados do relatório (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>O relatório não tem páginas para mostrar</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Pré-visualização da impressão</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>O relatório não tem páginas para imprimir</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Falha na impressão: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>Nenhuma impressora disponível</translation>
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
