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
        <name>PolicyDialog</name>
        <message>
            <source>隐私政策</source>
            <translation>Privacy Policy</translation>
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
