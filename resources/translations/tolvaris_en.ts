<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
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
        <name>LISComInterface</name>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>Could not open the LIS serial port</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>The report has no patient data</translation>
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
            <translation>Print on A5, portrait</translation>
        </message>
        <message>
            <source>A5横向打印</source>
            <translation>Print on A5, landscape</translation>
        </message>
        <message>
            <source>A4打印</source>
            <translation>Print on A4</translation>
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
            <translation>Patient ID</translation>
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
            <translation>Bed No.</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnosis</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Panel lot</translation>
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
            <translation>Reference range</translation>
        </message>
        <message>
            <source>参考单位</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Submitted on</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Tested on</translation>
        </message>
        <message>
            <source>打印时间</source>
            <translation>Printed on</translation>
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
            <translation>Note: these results apply only to the sample tested.</translation>
        </message>
        <message>
            <source>检验报告单</source>
            <translation>Laboratory report</translation>
        </message>
        <message>
            <source>生化检验报告单</source>
            <translation>Clinical chemistry report</translation>
        </message>
        <message>
            <source>演示用检测结果</source>
            <translation>Demonstration results</translation>
        </message>
        <message>
            <source>备注：'*' 该检测项目，非本机检测项目</source>
            <translation>Note: tests marked '*' were not measured on this analyzer</translation>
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
            <translation>Chinese name</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>The report has no pages to output</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>Cannot open the output device</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>Cannot start a new page</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>The output could not be completed</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>Cannot write the file %1</translation>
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
            <translation>Report template "%1" not found</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>Report template "%1" has no component "%2"</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>No report template loaded</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Could not read the report data (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>The report has no pages to show</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Print Preview</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>The report has no pages to print</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Printing failed: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>No printer available</translation>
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
            <translation>Minute</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Press and hold an arrow to scroll quickly</translation>
        </message>
        <message>
            <source>确 认</source>
            <translation>OK</translation>
        </message>
    </context>
</TS>
