<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="zh_CN">
    <context>
        <name>AboutDialog</name>
        <message>
            <source>版本 </source>
            <translation>Versão </translation>
        </message>
        <message>
            <source>Velqor 医疗科技有限公司</source>
            <translation>Velqor Medical Technology Co., Ltd.</translation>
        </message>
        <message>
            <source>公司地址</source>
            <translation>Morada</translation>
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
            <translation>Linha de assistência: 400-000-0000</translation>
        </message>
        <message>
            <source>服务邮箱:service@velqor.example</source>
            <translation>E-mail: service@velqor.example</translation>
        </message>
        <message>
            <source>更新软件</source>
            <translation>Atualizar software</translation>
        </message>
        <message>
            <source>《隐私政策》</source>
            <translation>Política de privacidade</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>已经是最新程序</source>
            <translation>Esta já é a versão mais recente.</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Atualização concluída. O instalador será iniciado quando o programa for fechado.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Falha na atualização.</translation>
        </message>
    </context>
    <context>
        <name>AccessInterface</name>
        <message>
            <source>肝功肾功生化九项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Função hepática e renal, 9 testes</translation>
        </message>
        <message>
            <source>肝功生化八项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Função hepática, 8 testes</translation>
        </message>
        <message>
            <source>肾功生化七项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Função renal, 7 testes</translation>
        </message>
        <message>
            <source>电解质七项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Eletrólitos, 7 testes</translation>
        </message>
        <message>
            <source>演示专用试剂盒</source>
            <translation>Kit de reagentes para demonstração</translation>
        </message>
        <message>
            <source>心肌酶五项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Enzimas cardíacas, 5 testes</translation>
        </message>
        <message>
            <source>糖脂生化五项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Glicose e lipídios, 5 testes</translation>
        </message>
        <message>
            <source>综合I生化十一项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral I, 11 testes</translation>
        </message>
        <message>
            <source>综合II生化八项检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral II, 8 testes</translation>
        </message>
        <message>
            <source>临床急诊检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Painel de emergência</translation>
        </message>
        <message>
            <source>综合I生化十三项冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral I, 13 testes</translation>
        </message>
        <message>
            <source>糖脂同型半胱氨酸检查</source>
            <translation>Painel de glicose, lipídios e homocisteína</translation>
        </message>
        <message>
            <source>肝功肾功检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Função hepática e renal</translation>
        </message>
        <message>
            <source>肝功检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Função hepática</translation>
        </message>
        <message>
            <source>肾功检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Função renal</translation>
        </message>
        <message>
            <source>电解质检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Eletrólitos</translation>
        </message>
        <message>
            <source>心肌酶检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Enzimas cardíacas</translation>
        </message>
        <message>
            <source>糖脂检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Glicose e lipídios</translation>
        </message>
        <message>
            <source>综合I检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral I</translation>
        </message>
        <message>
            <source>综合II检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral II</translation>
        </message>
        <message>
            <source>新临床急诊检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Novo painel de emergência</translation>
        </message>
        <message>
            <source>临床急诊Ⅱ检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Painel de emergência II</translation>
        </message>
        <message>
            <source>综合Ⅳ检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral IV</translation>
        </message>
        <message>
            <source>综合III检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral III</translation>
        </message>
        <message>
            <source>血氨检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Amônia no sangue</translation>
        </message>
        <message>
            <source>综合V检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: Bioquímica geral V</translation>
        </message>
        <message>
            <source>CMP检测冻干试剂盒</source>
            <translation>Kit de reagentes liofilizados: CMP</translation>
        </message>
        <message>
            <source>黄疸</source>
            <translation>Icterícia</translation>
        </message>
        <message>
            <source>溶血</source>
            <translation>Hemólise</translation>
        </message>
        <message>
            <source>脂血</source>
            <translation>Lipemia</translation>
        </message>
        <message>
            <source>数据库文件不存在, 但旁边有恢复数据时留下的文件: %1。为了不用一个空的数据库代替它, 软件不会启动。请把要使用的文件改名为 %2; 若要以空数据库开始, 请先把这些文件移到别处。</source>
            <translation>O ficheiro da base de dados não existe, mas ao lado dele há ficheiros deixados por um restauro: %1. Para que uma base de dados vazia não ocupe o seu lugar, o programa não arranca. Mude o nome do ficheiro que quer usar para %2; para começar com uma base de dados vazia, mova primeiro estes ficheiros para outro local.</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Dia</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Feminino</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mês</translation>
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
            <translation>Guardar cópia em</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Cópias de segurança da base de dados (*.mdb)</translation>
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
            <translation>falta conteúdo obrigatório num documento de resultado da nuvem; consulte o registo</translation>
        </message>
        <message>
            <source>云端结果文档中超出上限的内容没有保存，详见日志</source>
            <translation>o que o documento da nuvem continha além dos limites não foi guardado; consulte o registo</translation>
        </message>
    </context>
    <context>
        <name>CloudResultReader</name>
        <message>
            <source>云端结果文档无法读取，详见日志</source>
            <translation>um documento de resultado da nuvem não pode ser lido; consulte o registo</translation>
        </message>
        <message>
            <source>云端结果文档过大，未保存，详见日志</source>
            <translation>um documento de resultado da nuvem é demasiado grande e não foi guardado; consulte o registo</translation>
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
            <translation>Velocidade:</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Velocidade de transmissão</translation>
        </message>
    </context>
    <context>
        <name>CurveChart</name>
        <message>
            <source>批次</source>
            <translation>Corrida</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>结果</source>
            <translation>Resultado</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Alvo</translation>
        </message>
    </context>
    <context>
        <name>DataHandleDialog</name>
        <message>
            <source>数据备份/恢复</source>
            <translation>Cópia de segurança / Restauro</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Cópia de segurança</translation>
        </message>
        <message>
            <source>数据恢复</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>备份至</source>
            <translation>Guardar cópia em</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>备份成功</source>
            <translation>Cópia de segurança concluída.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>备份失败</source>
            <translation>Falha na cópia de segurança.</translation>
        </message>
        <message>
            <source>选取恢复文件</source>
            <translation>Escolha o ficheiro a restaurar</translation>
        </message>
        <message>
            <source>恢复数据失败</source>
            <translation>Não foi possível restaurar os dados.</translation>
        </message>
        <message>
            <source>恢复数据成功,请重新启动管理平台软件</source>
            <translation>Os dados foram restaurados. Inicie o programa novamente.</translation>
        </message>
        <message>
            <source>恢复数据失败，请重新启动管理平台软件</source>
            <translation>Não foi possível restaurar os dados. Inicie o programa novamente.</translation>
        </message>
        <message>
            <source>备份文件: %1</source>
            <translation>Ficheiro da cópia: %1</translation>
        </message>
        <message>
            <source>%1 已存在。要替换它吗?</source>
            <translation>%1 já existe. Quer substituí-lo?</translation>
        </message>
        <message>
            <source>数据库备份 (*.mdb)</source>
            <translation>Cópias de segurança da base de dados (*.mdb)</translation>
        </message>
        <message>
            <source>原来的数据库保留为 %1</source>
            <translation>A base de dados anterior fica guardada como %1</translation>
        </message>
        <message>
            <source>数据库没有改变。</source>
            <translation>A base de dados não foi alterada.</translation>
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation>A copiar a base de dados…</translation>
        </message>
        <message>
            <source>正在检查所选文件…</source>
            <translation>A verificar o ficheiro escolhido…</translation>
        </message>
        <message>
            <source>系统未能确认这次替换已写入磁盘。</source>
            <translation>O sistema não conseguiu confirmar que a substituição foi escrita no disco.</translation>
        </message>
        <message>
            <source>建议重新启动计算机, 再确认软件打开的是恢复的数据。</source>
            <translation>Recomenda-se reiniciar o computador e depois confirmar que o programa abre os dados restaurados.</translation>
        </message>
        <message>
            <source>备份文件已写入, 但磁盘没有确认</source>
            <translation>O ficheiro da cópia de segurança foi escrito, mas o disco não o confirmou</translation>
        </message>
        <message>
            <source>所选备份中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>A amostra mais recente da cópia foi analisada em %1; a cópia tem %2 amostras</translation>
        </message>
        <message>
            <source>所选备份中没有样本</source>
            <translation>A cópia de segurança não tem amostras</translation>
        </message>
        <message>
            <source>现在的数据库中最新的样本检测于 %1, 共 %2 个样本</source>
            <translation>a mais recente da base de dados atual foi analisada em %1; tem %2 amostras</translation>
        </message>
        <message>
            <source>现在的数据库中没有样本</source>
            <translation>a base de dados atual não tem amostras</translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

%2

现在的数据库将保留为 %3。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>Substituir toda a base de dados por %1?

%2

A base de dados atual será guardada como %3. Depois o programa termina; no próximo arranque usa os dados restaurados.</translation>
        </message>
        <message numerus="yes">
            <source>现在的数据库中有 %n 个样本不在所选备份中, 恢复后它们将不在数据中。</source>
            <translation>
                <numerusform>%n amostra da base de dados não está na cópia; depois do restauro deixará de existir.</numerusform>
                <numerusform>%n amostras da base de dados não estão na cópia; depois do restauro deixarão de existir.</numerusform>
            </translation>
        </message>
        <message>
            <source>现在的数据库中的样本都在所选备份中。</source>
            <translation>Todas as amostras da base de dados estão na cópia.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>Não foi possível ler a base de dados atual, por isso não se contaram as amostras que o restauro deixaria de fora.</translation>
        </message>
        <message numerus="yes">
            <source>这个问题显示期间又存入了 %n 个样本, 它们也不在所选备份中。</source>
            <translation>
                <numerusform>Desde que esta pergunta apareceu foi guardada mais %n amostra, que também não está na cópia.</numerusform>
                <numerusform>Desde que esta pergunta apareceu foram guardadas mais %n amostras, que também não estão na cópia.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>原来的数据库中有 %n 个样本不在恢复的数据中, 它们仍在 %1 里。</source>
            <translation>
                <numerusform>%n amostra da base de dados anterior não está nos dados restaurados; continua em %1.</numerusform>
                <numerusform>%n amostras da base de dados anterior não estão nos dados restaurados; continuam em %1.</numerusform>
            </translation>
        </message>
        <message>
            <source>原来的数据库中的样本都在恢复的数据中。</source>
            <translation>Todas as amostras da base de dados anterior estão nos dados restaurados.</translation>
        </message>
        <message numerus="yes">
            <source>其中 %n 个是确认恢复之后、停止接收结果之前存入的。</source>
            <translation>
                <numerusform>%n delas foi guardada depois de o restauro ser confirmado e antes de parar a receção de resultados.</numerusform>
                <numerusform>%n delas foram guardadas depois de o restauro ser confirmado e antes de parar a receção de resultados.</numerusform>
            </translation>
        </message>
        <message>
            <source>用 %1 替换整个数据库吗?

现在的数据库将保留为 %2。替换后软件会退出, 下次启动时使用恢复的数据。</source>
            <translation>Substituir toda a base de dados por %1?

A base de dados atual será guardada como %2. Depois o programa termina; no próximo arranque usa os dados restaurados.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseBackup</name>
        <message>
            <source>不能备份到正在使用的数据库文件</source>
            <translation>A cópia não pode substituir a base de dados em uso.</translation>
        </message>
        <message>
            <source>文件不存在</source>
            <translation>O ficheiro não existe.</translation>
        </message>
        <message>
            <source>这是正在使用的数据库文件</source>
            <translation>Esta é a base de dados em uso.</translation>
        </message>
        <message>
            <source>磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上的文件夹后再试。</source>
            <translation>O disco está cheio; a cópia de segurança não foi concluída. Liberte espaço ou escolha uma pasta noutro disco e tente novamente.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 无法备份。请用最近的备份恢复数据。</source>
            <translation>O ficheiro da base de dados está danificado e não é possível copiá-lo. Restaure os dados a partir da cópia de segurança mais recente.</translation>
        </message>
        <message>
            <source>数据库正忙, 备份没有完成。请稍后再试。</source>
            <translation>A base de dados está ocupada; a cópia de segurança não foi concluída. Tente novamente dentro de momentos.</translation>
        </message>
        <message>
            <source>无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。</source>
            <translation>Não é possível escrever em %1. Escolha outra pasta ou verifique a permissão de escrita e o espaço livre no disco.</translation>
        </message>
        <message>
            <source>文件名不能含有双引号 (")。请换一个文件名。</source>
            <translation>O nome do ficheiro não pode conter aspas ("). Escolha outro nome.</translation>
        </message>
        <message>
            <source>文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的文件名。</source>
            <translation>O nome do ficheiro é demasiado longo (%1 bytes, no máximo %2; um carácter chinês ocupa 3). Escolha um nome mais curto.</translation>
        </message>
        <message>
            <source>无法读取数据库文件。</source>
            <translation>Não é possível ler o ficheiro da base de dados.</translation>
        </message>
        <message>
            <source>所选文件已损坏</source>
            <translation>O ficheiro escolhido está danificado.</translation>
        </message>
        <message>
            <source>所选文件不是本软件的数据库备份</source>
            <translation>O ficheiro escolhido não é uma cópia de segurança feita por este programa.</translation>
        </message>
        <message>
            <source>所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹不能写入。
请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里恢复。</source>
            <translation>Não é possível ler o ficheiro escolhido na sua pasta: para o ler é preciso um ficheiro temporário ao lado dele, e a pasta não pode ser escrita.
Copie-o (com o seu ficheiro -wal, se existir) para uma pasta que possa ser escrita e restaure a partir daí.</translation>
        </message>
        <message>
            <source>所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。
本软件无法使用它, 请用更新版本的本软件恢复它。</source>
            <translation>O ficheiro escolhido foi feito por uma versão mais recente do programa (versão da base de dados %1, a desta versão é %2).
Esta versão não o pode usar; restaure-o com a versão mais recente do programa.</translation>
        </message>
        <message>
            <source>写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。
请再试一次, 或选择另一个磁盘上的文件夹。</source>
            <translation>O disco falhou ao escrever em %1; a cópia de segurança não foi concluída. A base de dados não foi afetada.
Tente de novo ou escolha uma pasta noutro disco.</translation>
        </message>
        <message>
            <source>读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>Não foi possível ler o disco ao copiar o ficheiro da base de dados; a cópia de segurança não foi concluída. Isto não significa que a base de dados esteja danificada: os resultados guardados não mudaram.
Tente de novo; se voltar a falhar, verifique o disco.</translation>
        </message>
        <message>
            <source>备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个文件可能丢失。
请检查磁盘, 或再备份一次到另一个磁盘。</source>
            <translation>O ficheiro da cópia de segurança foi escrito por inteiro, mas o sistema não confirmou que chegou ao disco; um corte de energia agora poderia perdê-lo.
Verifique o disco ou faça outra cópia de segurança noutro disco.</translation>
        </message>
        <message>
            <source>读取所选文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。</source>
            <translation>Não foi possível ler o disco ao ler o ficheiro escolhido. Isto não significa que o ficheiro esteja danificado.
Tente de novo; se voltar a falhar, verifique o disco (ou a pen USB) onde está, ou copie-o para outro disco e restaure a partir daí.</translation>
        </message>
        <message>
            <source>数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。</source>
            <translation>O disco da base de dados está cheio: a cópia do ficheiro escolhido não cabe. Liberte espaço e tente de novo.</translation>
        </message>
        <message>
            <source>数据库正忙, 恢复没有完成。请稍后再试。</source>
            <translation>A base de dados está ocupada; o restauro não foi concluído. Tente mais tarde.</translation>
        </message>
        <message>
            <source>在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取正常。
请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。</source>
            <translation>O disco falhou ao escrever ou ler a cópia do ficheiro escolhido na pasta da base de dados. O próprio ficheiro escolhido foi lido corretamente.
Tente de novo; se voltar a falhar, verifique o disco da base de dados.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。</source>
            <translation>Não foi possível copiar o ficheiro escolhido para a pasta da base de dados. Verifique a permissão de escrita dessa pasta e o espaço livre no disco.</translation>
        </message>
        <message>
            <source>复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存的结果没有改变。
请再试一次; 如果仍然出错, 请检查数据库和备份所在的磁盘。</source>
            <translation>Um disco falhou ao copiar a base de dados; a cópia de segurança não foi concluída. Isto não significa que a base de dados esteja danificada: os resultados guardados não mudaram.
Tente de novo; se voltar a falhar, verifique os discos da base de dados e da cópia.</translation>
        </message>
        <message>
            <source>复制所选文件时磁盘出错。这不表示所选文件已损坏。
请再试一次; 如果仍然出错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。</source>
            <translation>Um disco falhou ao copiar o ficheiro escolhido. Isto não significa que o ficheiro escolhido esteja danificado.
Tente de novo; se voltar a falhar, verifique o disco do ficheiro escolhido e o disco da pasta de dados do programa.</translation>
        </message>
    </context>
    <context>
        <name>DatabaseFileCheck</name>
        <message>
            <source>不是数据库文件 (这是一个文件夹)</source>
            <translation>Não é um arquivo de banco de dados (é uma pasta)</translation>
        </message>
        <message>
            <source>文件是空的 (0 字节)</source>
            <translation>O arquivo está vazio (0 bytes)</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节)</source>
            <translation>O arquivo está truncado (%1 bytes)</translation>
        </message>
        <message>
            <source>文件头已损坏</source>
            <translation>O cabeçalho do arquivo está danificado</translation>
        </message>
        <message>
            <source>文件被截断 (%1 字节, 应有 %2 字节)</source>
            <translation>O arquivo está truncado (%1 de %2 bytes)</translation>
        </message>
        <message>
            <source>不是本软件的数据库文件</source>
            <translation>Não é um arquivo de banco de dados deste programa</translation>
        </message>
        <message>
            <source>无法读取: 没有读取这个文件的权限</source>
            <translation>Não é possível lê-lo: não há permissão para ler este ficheiro</translation>
        </message>
        <message>
            <source>无法读取这个文件</source>
            <translation>Não é possível ler este ficheiro</translation>
        </message>
        <message>
            <source>不是普通的文件 (可能是管道或设备), 无法从中读取数据库</source>
            <translation>Não é um ficheiro comum (talvez um pipe ou um dispositivo); não é possível ler uma base de dados a partir dele</translation>
        </message>
        <message>
            <source>读取这个文件时磁盘出错。这不表示文件已损坏。
请再试一次; 如果仍然出错, 请检查磁盘。</source>
            <translation>Não foi possível ler o disco ao ler este ficheiro. Isto não significa que o ficheiro esteja danificado.
Tente de novo; se voltar a falhar, verifique o disco.</translation>
        </message>
    </context>
    <context>
        <name>DicQuickManageDlg</name>
        <message>
            <source>新增</source>
            <translation>Adicionar</translation>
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
            <translation>Descartar alterações</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Sair</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>确定删除当前行</source>
            <translation>Eliminar a linha selecionada?</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Falha ao guardar.</translation>
        </message>
        <message>
            <source>这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。</source>
            <translation>Esta entrada já existe; cada entrada só pode ser guardada uma vez. Altere ou elimine a linha repetida e guarde novamente.</translation>
        </message>
        <message>
            <source>数据库没有接受这次修改。请检查输入的内容, 然后再保存。</source>
            <translation>A base de dados não aceitou esta alteração. Verifique o que foi introduzido e guarde novamente.</translation>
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
            <translation>As linhas novas sem conteúdo não foram guardadas.</translation>
        </message>
        <message numerus="yes">
            <source>另外 %n 个条目已经保存。</source>
            <translation>
                <numerusform>Foi guardada %n outra entrada.</numerusform>
                <numerusform>Foram guardadas %n outras entradas.</numerusform>
            </translation>
        </message>
        <message>
            <source>已保存字典</source>
            <translation>Dicionário guardado</translation>
        </message>
    </context>
    <context>
        <name>DownloadProgressDialog</name>
        <message>
            <source>下载中</source>
            <translation>Baixando…</translation>
        </message>
    </context>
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
        <name>HospitalSetDialog</name>
        <message>
            <source>医院名称</source>
            <translation>Nome do hospital</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>医院Logo</source>
            <translation>Logótipo do hospital</translation>
        </message>
        <message>
            <source>上传</source>
            <translation>Carregar</translation>
        </message>
        <message>
            <source>删除</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>请选择.png格式图片上传</source>
            <translation>Escolha uma imagem .png para carregar</translation>
        </message>
        <message>
            <source>医院表中没有记录</source>
            <translation>A tabela do hospital não tem linhas.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Falha ao guardar.</translation>
        </message>
        <message>
            <source>上传Logo失败</source>
            <translation>Não foi possível carregar o logótipo.</translation>
        </message>
        <message>
            <source>请选择公司Logo</source>
            <translation>Escolha o logótipo</translation>
        </message>
        <message>
            <source>所选文件不是可以读取的图片。</source>
            <translation>O ficheiro escolhido não é uma imagem legível.</translation>
        </message>
        <message>
            <source>图片太大：最多 %1 百万像素、%2 MB。</source>
            <translation>A imagem é demasiado grande: no máximo %1 megapíxeis e %2 MB.</translation>
        </message>
        <message>
            <source>原有的Logo保持不变。</source>
            <translation>O logótipo atual mantém-se.</translation>
        </message>
    </context>
    <context>
        <name>InstallerLauncher</name>
        <message>
            <source>找不到安装程序 %1</source>
            <translation>Instalador %1 não encontrado</translation>
        </message>
        <message>
            <source>安装程序 %1 校验失败</source>
            <translation>O instalador %1 falhou a verificação</translation>
        </message>
        <message>
            <source>无法启动安装程序 %1</source>
            <translation>Não é possível iniciar o instalador %1</translation>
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
            <translation>o disco está cheio</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用</source>
            <translation>a base de dados está a ser usada por outro programa</translation>
        </message>
        <message>
            <source>数据库文件已损坏</source>
            <translation>o ficheiro da base de dados está danificado</translation>
        </message>
        <message>
            <source>数据库没有接受</source>
            <translation>a base de dados não os aceitou</translation>
        </message>
        <message>
            <source>、</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n resultado não pôde ser guardado e é tentado de novo automaticamente: %1 (analisador %2: %3)</numerusform>
                <numerusform>%n resultados não puderam ser guardados e são tentados de novo automaticamente: %1 (analisador %2: %3)</numerusform>
            </translation>
        </message>
        <message>
            <source>，</source>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试 (%1)：</source>
            <translation>
                <numerusform>%n resultado não pôde ser guardado e é tentado de novo automaticamente (%1):</numerusform>
                <numerusform>%n resultados não puderam ser guardados e são tentados de novo automaticamente (%1):</numerusform>
            </translation>
        </message>
        <message>
            <source>%1 (分析仪 %2)</source>
            <translation>%1 (analisador %2)</translation>
        </message>
        <message>
            <source>，未能暂存到磁盘</source>
            <translation>, também não guardado no disco</translation>
        </message>
        <message numerus="yes">
            <source>以下 %n 个结果既未能保存到数据库，也未能暂存到磁盘，已经丢失：</source>
            <translation>
                <numerusform>%n resultado não pôde ser guardado nem na base de dados nem no disco e perdeu-se:</numerusform>
                <numerusform>%n resultados não puderam ser guardados nem na base de dados nem no disco e perderam-se:</numerusform>
            </translation>
        </message>
        <message>
            <source>请腾出磁盘空间，下次启动后用“同步”让分析仪重新发送这些结果。</source>
            <translation>Liberte espaço no disco; depois de voltar a iniciar, peça ao analisador que envie estes resultados de novo com "Sincronizar".</translation>
        </message>
        <message numerus="yes">
            <source>%n 个结果未能保存，将自动重试；有的也未能暂存到磁盘，请勿退出程序：%1 (分析仪 %2：%3)</source>
            <translation>
                <numerusform>%n resultado não pôde ser guardado e é tentado de novo automaticamente; também não pôde ser guardado no disco, não feche o programa: %1 (analisador %2: %3)</numerusform>
                <numerusform>%n resultados não puderam ser guardados e são tentados de novo automaticamente; alguns também não puderam ser guardados no disco, não feche o programa: %1 (analisador %2: %3)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>另有 %n 个，详见日志</source>
            <translation>
                <numerusform>e mais %n, indicado no registo</numerusform>
                <numerusform>e mais %n, indicados no registo</numerusform>
            </translation>
        </message>
        <message>
            <source>磁盘读写出错</source>
            <translation>o disco falhou ao ler ou escrever</translation>
        </message>
        <message>
            <source>数据库文件不能写入 (没有写入它的权限)</source>
            <translation>o ficheiro da base de dados não pode ser escrito (sem permissão de escrita)</translation>
        </message>
        <message>
            <source>数据库所在的文件夹不能写入 (没有写入它的权限)</source>
            <translation>a pasta da base de dados não pode ser escrita (sem permissão de escrita)</translation>
        </message>
        <message>
            <source>数据库所在的磁盘只能读取</source>
            <translation>o disco da base de dados só pode ser lido</translation>
        </message>
        <message>
            <source>数据库文件不能读取 (没有读取它的权限)</source>
            <translation>o ficheiro da base de dados não pode ser lido (sem permissão de leitura)</translation>
        </message>
        <message>
            <source>数据库出错，正在检查数据库文件</source>
            <translation>a base de dados indicou um erro; o ficheiro está a ser verificado</translation>
        </message>
    </context>
    <context>
        <name>LISComInterface</name>
        <message>
            <source>打开LIS串口失败</source>
            <translation>Não foi possível abrir a porta serial do LIS</translation>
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
            <translation>Escolha o idioma:</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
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
                <numerusform>%n resultado não chegou ao LIS desde %1; envie-o de novo com "Enviar ao LIS".</numerusform>
                <numerusform>%n resultados não chegaram ao LIS desde %1; envie-os de novo com "Enviar ao LIS".</numerusform>
            </translation>
        </message>
        <message>
            <source>LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中选择端口</source>
            <translation>A porta LIS %1 não está aberta: os resultados não chegarão ao LIS. Verifique o cabo ou escolha a porta em "Definições › Definições do LIS".</translation>
        </message>
        <message>
            <source>LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，或在“系统设置 › LIS系统设置”中重新选择端口</source>
            <translation>O dispositivo na porta LIS %1 não é o do LIS: os resultados não chegarão ao LIS. Verifique os cabos ou escolha de novo a porta em "Definições › Definições do LIS".</translation>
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
            <translation>Velocidade (baud):</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Definições do LIS</translation>
        </message>
        <message>
            <source>LIS串口打开失败,串口正忙</source>
            <translation>Não foi possível abrir a porta LIS: a porta está ocupada.</translation>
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
            <translation>Iniciar sessão</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º do dispositivo</translation>
        </message>
        <message>
            <source>登录口令</source>
            <translation>Palavra-passe</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Caps Lock ativado</translation>
        </message>
        <message>
            <source>无线登录</source>
            <translation>Iniciar sessão</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Introduza um número de dispositivo válido.</translation>
        </message>
        <message>
            <source>请输入登录口令</source>
            <translation>Introduza a palavra-passe.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>O código expirou. Introduza o novo código.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Falha no início de sessão. Verifique a ligação à rede.</translation>
        </message>
        <message>
            <source>登录失败，口令错误</source>
            <translation>Falha no início de sessão: palavra-passe errada.</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>Eliminar esta entrada?</translation>
        </message>
        <message>
            <source>无法重新连接设备 %1，请重新登录</source>
            <translation>Não foi possível voltar a ligar ao dispositivo %1. Inicie sessão novamente.</translation>
        </message>
    </context>
    <context>
        <name>LoginInWidget</name>
        <message>
            <source>登录即视为同意《隐私政策》</source>
            <translation>Ao iniciar sessão aceita a Política de privacidade</translation>
        </message>
        <message>
            <source>登录</source>
            <translation>Iniciar sessão</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º do dispositivo</translation>
        </message>
        <message>
            <source>动态码</source>
            <translation>Código de acesso</translation>
        </message>
        <message>
            <source>大写锁定已打开</source>
            <translation>Caps Lock ativado</translation>
        </message>
        <message>
            <source>云连接</source>
            <translation>Nuvem</translation>
        </message>
        <message>
            <source>数据线直连</source>
            <translation>Cabo de dados</translation>
        </message>
        <message>
            <source>局域网连接</source>
            <translation>Rede local</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>请输入正确设备编号</source>
            <translation>Introduza um número de dispositivo válido.</translation>
        </message>
        <message>
            <source>请输入登录动态码</source>
            <translation>Introduza o código de acesso.</translation>
        </message>
        <message>
            <source>密码失效，请重新输入密码</source>
            <translation>O código expirou. Introduza o novo código.</translation>
        </message>
        <message>
            <source>登录失败，请检查网络连接</source>
            <translation>Falha no início de sessão. Verifique a ligação à rede.</translation>
        </message>
        <message>
            <source>登录失败，动态码错误</source>
            <translation>Falha no início de sessão: código de acesso errado.</translation>
        </message>
        <message>
            <source>当前连接设备  %1</source>
            <translation>Dispositivo ligado  %1</translation>
        </message>
        <message>
            <source>确定删除?</source>
            <translation>Eliminar esta entrada?</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Velqor检验数据管理软件</source>
            <translation>Velqor Gestor de Dados Laboratoriais</translation>
        </message>
        <message>
            <source>查找设备</source>
            <translation>Procurar dispositivo</translation>
        </message>
        <message>
            <source>同步</source>
            <translation>Sincronizar</translation>
        </message>
        <message>
            <source>设备切换</source>
            <translation>Mudar dispositivo</translation>
        </message>
        <message>
            <source>数据备份</source>
            <translation>Cópia de segurança</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Pesquisar</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Definições</translation>
        </message>
        <message>
            <source>帮助</source>
            <translation>Ajuda</translation>
        </message>
        <message>
            <source>退出</source>
            <translation>Sair</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>当前实时连接已经断开，请重新登录</source>
            <translation>A ligação em tempo real foi perdida. Inicie sessão novamente.</translation>
        </message>
        <message>
            <source>没有可用的串口</source>
            <translation>Não há nenhuma porta série disponível.</translation>
        </message>
        <message>
            <source>局域网中IP地址为：%1的计算机上存在正在运行的服务</source>
            <translation>Já existe um servidor Vexaline em execução no computador com o endereço IP %1 nesta rede.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>更新成功！</source>
            <translation>Atualização concluída. O instalador será iniciado quando o programa for fechado.</translation>
        </message>
        <message>
            <source>更新失败！</source>
            <translation>Falha na atualização.</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果未能保存：%2</source>
            <translation>O resultado do analisador %1 não foi guardado: %2</translation>
        </message>
        <message>
            <source>正在查找局域网中的其他服务器…</source>
            <translation>A procurar outros servidores na rede…</translation>
        </message>
        <message>
            <source>分析仪 %1 的结果已保存，但%2</source>
            <translation>O resultado do analisador %1 foi guardado, mas %2</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Definições do LIS</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Dia</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Feminino</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mês</translation>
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
            <translation>Aviso</translation>
        </message>
        <message>
            <source>发现新版本。</source>
            <translation>Uma nova versão está disponível.</translation>
        </message>
        <message>
            <source>开始更新</source>
            <translation>Iniciar atualização</translation>
        </message>
    </context>
    <context>
        <name>OpenRefusal</name>
        <message>
            <source>这个文件不能写入 (没有写入它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>Este ficheiro não pode ser escrito (sem permissão de escrita).
Peça ao administrador que dê ao utilizador que executa o programa permissão de leitura e escrita neste ficheiro e volte a iniciar o programa.</translation>
        </message>
        <message>
            <source>它所在的文件夹 %1 不能写入 (没有写入这个文件夹的权限), 而软件要在文件旁边建立它的日志文件。
请让管理员给运行本软件的用户这个文件夹的读写权限, 再启动软件。</source>
            <translation>A sua pasta %1 não pode ser escrita (sem permissão de escrita), e o programa guarda o registo do ficheiro ao lado dele.
Peça ao administrador que dê ao utilizador que executa o programa permissão de leitura e escrita nesta pasta e volte a iniciar o programa.</translation>
        </message>
        <message>
            <source>它所在的磁盘只能读取, 不能写入 (文件夹 %1)。
请把数据文件夹放在可以写入的磁盘上, 再启动软件。</source>
            <translation>O seu disco só pode ser lido, não escrito (pasta %1).
Coloque a pasta de dados num disco que possa ser escrito e volte a iniciar o programa.</translation>
        </message>
        <message>
            <source>这个文件不能读取 (没有读取它的权限)。
请让管理员给运行本软件的用户这个文件的读写权限, 再启动软件。</source>
            <translation>Este ficheiro não pode ser lido (sem permissão de leitura).
Peça ao administrador que dê ao utilizador que executa o programa permissão de leitura e escrita neste ficheiro e volte a iniciar o programa.</translation>
        </message>
        <message>
            <source>读写这个文件时磁盘出错。这不表示文件已损坏, 已存的结果没有改变。
请再启动一次软件; 如果仍然出错, 请检查磁盘。</source>
            <translation>O disco falhou ao ler ou escrever este ficheiro. Isto não significa que o ficheiro esteja danificado: os resultados guardados não mudaram.
Inicie o programa mais uma vez; se voltar a falhar, verifique o disco.</translation>
        </message>
        <message>
            <source>它所在的磁盘已满 (文件夹 %1)。
请腾出磁盘空间, 再启动软件。</source>
            <translation>O seu disco está cheio (pasta %1).
Liberte espaço no disco e volte a iniciar o programa.</translation>
        </message>
        <message>
            <source>另一个程序正在使用这个文件。
请关闭那个程序, 再启动软件。</source>
            <translation>Outro programa está a usar este ficheiro.
Feche esse programa e volte a iniciar este.</translation>
        </message>
        <message>
            <source>这个文件已损坏, 无法使用。
详情已写入日志。</source>
            <translation>Este ficheiro está danificado e não pode ser usado.
Os pormenores estão no registo.</translation>
        </message>
        <message>
            <source>数据库引擎没有接受这个文件。
详情已写入日志; 请联系技术支持并提供日志文件。</source>
            <translation>O motor da base de dados não aceitou este ficheiro.
Os pormenores estão no registo; contacte o suporte técnico e envie o ficheiro de registo.</translation>
        </message>
    </context>
    <context>
        <name>PatientInfoWidget</name>
        <message>
            <source>检测日期</source>
            <translation>Data do exame</translation>
        </message>
        <message>
            <source>病    区</source>
            <translation>Enfermaria</translation>
        </message>
        <message>
            <source>病 历 号</source>
            <translation>Nº do processo</translation>
        </message>
        <message>
            <source>姓    名</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>身 份 证</source>
            <translation>Documento de identidade</translation>
        </message>
        <message>
            <source>性    别</source>
            <translation>Sexo</translation>
        </message>
        <message>
            <source>年    龄</source>
            <translation>Idade</translation>
        </message>
        <message>
            <source>科    别</source>
            <translation>Departamento</translation>
        </message>
        <message>
            <source>床    号</source>
            <translation>Nº da cama</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo de amostra</translation>
        </message>
        <message>
            <source>送检者</source>
            <translation>Solicitante</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Hora do pedido</translation>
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
            <translation>Observações</translation>
        </message>
        <message>
            <source>请选中病例信息后再编辑检验信息，并保存</source>
            <translation>Selecione primeiro uma amostra, depois edite os dados e guarde.</translation>
        </message>
        <message>
            <source>检验信息</source>
            <translation>Dados da amostra</translation>
        </message>
        <message>
            <source>病历信息</source>
            <translation>Amostras</translation>
        </message>
        <message>
            <source>检验结果</source>
            <translation>Resultados</translation>
        </message>
        <message>
            <source>"*"表示该项目超出试剂线性范围</source>
            <translation>"*" indica um resultado fora da faixa linear do reagente</translation>
        </message>
        <message>
            <source>低于参考范围下限</source>
            <translation>Abaixo do intervalo de referência</translation>
        </message>
        <message>
            <source>高于参考范围上限</source>
            <translation>Acima do intervalo de referência</translation>
        </message>
        <message>
            <source>未出值</source>
            <translation>Sem resultado</translation>
        </message>
        <message>
            <source>增加其他设备检验的项目</source>
            <translation>Testes adicionados de outros equipamentos</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>显示全部</source>
            <translation>Mostrar tudo</translation>
        </message>
        <message>
            <source>打印(F2)</source>
            <translation>Imprimir (F2)</translation>
        </message>
        <message>
            <source>打印预览(V)</source>
            <translation>Pré-visualizar (V)</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Selecionar tudo</translation>
        </message>
        <message>
            <source>合并报告</source>
            <translation>Juntar relatórios</translation>
        </message>
        <message>
            <source>删除报告</source>
            <translation>Eliminar relatórios</translation>
        </message>
        <message>
            <source>增加项目</source>
            <translation>Adicionar teste</translation>
        </message>
        <message>
            <source>LIS上传</source>
            <translation>Enviar ao LIS</translation>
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
            <translation>Selecione pelo menos duas amostras.</translation>
        </message>
        <message>
            <source>没有病例可以删除</source>
            <translation>Nenhuma amostra selecionada para eliminar.</translation>
        </message>
        <message>
            <source>样本未保存: %1</source>
            <translation>A amostra não foi salva: %1</translation>
        </message>
        <message>
            <source>样本未删除: %1</source>
            <translation>A amostra não foi excluída: %1</translation>
        </message>
        <message>
            <source>确定删除勾选的 %1 个样本吗?
%2
样本的全部检验结果将一并删除。
删除后无法恢复。</source>
            <translation>Eliminar as amostras assinaladas (%1)?
%2
Todos os seus resultados são eliminados com elas.
Não é possível anular.</translation>
        </message>
        <message numerus="yes">
            <source>上方有 %n 个新样本</source>
            <translation>
                <numerusform>%n amostra nova acima</numerusform>
                <numerusform>%n amostras novas acima</numerusform>
            </translation>
        </message>
        <message>
            <source>显示最新的样本</source>
            <translation>Mostrar as amostras mais recentes</translation>
        </message>
        <message>
            <source>已保存 样本 %1</source>
            <translation>Amostra guardada: %1</translation>
        </message>
    </context>
    <context>
        <name>PatientLisUploader</name>
        <message>
            <source>LIS数据发送失败，请检查LIS连接</source>
            <translation>Não foi possível enviar os dados para o LIS. Verifique a ligação.</translation>
        </message>
        <message>
            <source>LIS数据已发送</source>
            <translation>Dados enviados para o LIS.</translation>
        </message>
        <message>
            <source>Velqor</source>
            <translation>Velqor</translation>
        </message>
        <message>
            <source>打开LIS串口失败</source>
            <translation>A porta série do LIS não está aberta.</translation>
        </message>
        <message>
            <source>请先勾选或选中要上传的样本</source>
            <translation>Marque ou selecione primeiro as amostras a enviar.</translation>
        </message>
        <message numerus="yes">
            <source>已发送 %n 个样本:</source>
            <translation>
                <numerusform>Enviada %n amostra:</numerusform>
                <numerusform>Enviadas %n amostras:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本:</source>
            <translation>
                <numerusform>Não foi possível enviar %n amostra:</numerusform>
                <numerusform>Não foi possível enviar %n amostras:</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>未能发送 %n 个样本，请检查LIS连接:</source>
            <translation>
                <numerusform>Não foi possível enviar %n amostra. Verifique a ligação ao LIS:</numerusform>
                <numerusform>Não foi possível enviar %n amostras. Verifique a ligação ao LIS:</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>PatientOutputController</name>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>报表准备失败：%1</source>
            <translation>Não foi possível preparar o relatório: %1</translation>
        </message>
        <message>
            <source>选中的样本没有可打印的检验项目</source>
            <translation>As amostras selecionadas não têm testes para imprimir.</translation>
        </message>
        <message>
            <source>报表预览失败：%1</source>
            <translation>Não foi possível mostrar a pré-visualização: %1</translation>
        </message>
        <message>
            <source>报表打印失败：%1</source>
            <translation>Não foi possível imprimir o relatório: %1</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>正在准备 %1 个样本的报表</source>
            <translation>A preparar o relatório de %1 amostras</translation>
        </message>
    </context>
    <context>
        <name>PatientReportTemplate</name>
        <message>
            <source>报表没有病人数据</source>
            <translation>O relatório não tem dados de doentes.</translation>
        </message>
    </context>
    <context>
        <name>PatientTestDelegate</name>
        <message>
            <source>该项目已存在！</source>
            <translation>Este teste já está na lista.</translation>
        </message>
        <message>
            <source>输入格式错误！xx -- xx</source>
            <translation>Formato inválido. Introduza o intervalo como xx -- xx</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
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
            <translation>Política de privacidade</translation>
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
            <translation>N.º do prontuário</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Departamento</translation>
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
            <translation>Cama</translation>
        </message>
        <message>
            <source>诊断信息</source>
            <translation>Diagnóstico</translation>
        </message>
        <message>
            <source>盘片批号</source>
            <translation>Lote do disco</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Teste</translation>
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
            <translation>Enviado em</translation>
        </message>
        <message>
            <source>检验时间</source>
            <translation>Analisado em</translation>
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
            <translation>Nota: estes resultados referem-se apenas a esta amostra.</translation>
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
            <translation>Nota: '*' indica um teste não medido neste analisador.</translation>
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
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>数据库驱动 %1 不可用</source>
            <translation>O driver de banco de dados %1 não está disponível</translation>
        </message>
        <message>
            <source>助记符</source>
            <translation>Mnemônico</translation>
        </message>
        <message>
            <source>参考下限</source>
            <translation>Limite inferior</translation>
        </message>
        <message>
            <source>参考上限</source>
            <translation>Limite superior</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Nº do aparelho</translation>
        </message>
        <message>
            <source>检测时间</source>
            <translation>Hora do teste</translation>
        </message>
        <message>
            <source>质控结果</source>
            <translation>Resultado do CQ</translation>
        </message>
        <message>
            <source>标本类型</source>
            <translation>Tipo de amostra</translation>
        </message>
        <message>
            <source>名称</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>临床诊断</source>
            <translation>Diagnóstico clínico</translation>
        </message>
        <message>
            <source>年龄下限</source>
            <translation>Idade mínima</translation>
        </message>
        <message>
            <source>年龄上限</source>
            <translation>Idade máxima</translation>
        </message>
        <message>
            <source>缺少时区数据 Asia/Shanghai，请安装 tzdata</source>
            <translation>Falta o fuso horário Asia/Shanghai; instale o tzdata</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1: %2</source>
            <translation>Não é possível abrir o arquivo de banco de dados %1: %2</translation>
        </message>
        <message>
            <source>质控检验报告单</source>
            <translation>Relatório de controlo de qualidade</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CQ</translation>
        </message>
        <message>
            <source>检验日期</source>
            <translation>Data do exame</translation>
        </message>
        <message>
            <source>日期</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de painel</translation>
        </message>
        <message>
            <source>项目单位</source>
            <translation>Unidade</translation>
        </message>
        <message>
            <source>质控项目</source>
            <translation>Teste de CQ</translation>
        </message>
        <message>
            <source>靶值</source>
            <translation>Valor-alvo</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>DP</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Data do CQ</translation>
        </message>
        <message>
            <source>至</source>
            <translation>até</translation>
        </message>
        <message>
            <source>无法读取质控图图片 %1</source>
            <translation>Não foi possível ler a imagem do gráfico de CQ %1</translation>
        </message>
        <message>
            <source>检查发现至少 %1 处错误</source>
            <translation>A verificação encontrou pelo menos %1 erros</translation>
        </message>
        <message>
            <source>检查发现 %1 处错误</source>
            <translation>A verificação encontrou %1 erros</translation>
        </message>
        <message>
            <source>数据库文件 %1 已损坏。
%2, 已存的结果可能无法读取。

请尽快用 "数据备份" 中的 "数据恢复" 恢复最近的一个备份。
详情已写入日志。</source>
            <translation>O ficheiro da base de dados %1 está danificado.
%2; os resultados guardados podem estar ilegíveis.

Restaure quanto antes a cópia mais recente com "Restaurar" em "Cópia de segurança".
Os pormenores estão no registo.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘无法读取。
这不表示文件已损坏, 已存的结果没有改变。

请稍后再试 (下次启动时会再次检查), 并检查磁盘。
详情已写入日志。</source>
            <translation>Não foi possível ler o disco ao verificar o ficheiro da base de dados %1.
Isto não significa que o ficheiro esteja danificado: os resultados guardados não mudaram.

Tente mais tarde (o próximo arranque volta a verificá-lo) e verifique o disco.
Os pormenores estão no registo.</translation>
        </message>
        <message>
            <source>检查数据库文件 %1 时, 磁盘一度无法读取; 再读一次, 文件完好。
请检查磁盘。
详情已写入日志。</source>
            <translation>Ao verificar o ficheiro da base de dados %1, o disco não pôde ser lido uma vez; lido de novo, o ficheiro está íntegro.
Verifique o disco.
Os pormenores estão no registo.</translation>
        </message>
        <message>
            <source>  质控图</source>
            <translation>  Gráfico de CQ</translation>
        </message>
        <message>
            <source>天</source>
            <translation>Dia</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Feminino</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>无法切换到预写日志模式</source>
            <translation>Não é possível ativar o registro antecipado de gravação</translation>
        </message>
        <message>
            <source>无法打开数据库文件 %1:
%2</source>
            <translation>Não é possível abrir o ficheiro de base de dados %1:
%2</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mês</translation>
        </message>
        <message>
            <source>未知</source>
            <translation>Desconhecido</translation>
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
            <translation>Gráfico de CQ</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Data do CQ</translation>
        </message>
        <message>
            <source>至</source>
            <translation>até</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>Nº do aparelho</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de painel</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CQ</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Teste</translation>
        </message>
        <message>
            <source>打印模式为A4打印</source>
            <translation>Impresso em A4</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Pesquisar</translation>
        </message>
        <message>
            <source>预览</source>
            <translation>Pré-visualizar</translation>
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
            <translation>Foram encontrados mais de 40 registos de CQ. Escolha um período de CQ mais curto.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>无法保存质控图图片 %1</source>
            <translation>Não foi possível guardar a imagem do gráfico de CQ %1</translation>
        </message>
        <message>
            <source>暂未设定靶值或标准差，请在“系统设置”的“质控参数”中设定后重试。</source>
            <translation>O valor-alvo ou o DP ainda não foi definido. Defina-os em "Definições" &gt; "Parâmetros de CQ" e tente novamente.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果，现为设备 %2。</source>
            <translation>Sem resultados de CQ do aparelho %1 neste período; é mostrado o aparelho %2.</translation>
        </message>
        <message>
            <source>此日期范围内没有设备 %1 的质控结果。</source>
            <translation>Sem resultados de CQ do aparelho %1 neste período.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果，现为 %4。</source>
            <translation>O aparelho %1 não tem resultados de CQ de %2 %3 neste período; é mostrado %4.</translation>
        </message>
        <message>
            <source>设备 %1 在此日期范围内没有%2 %3 的质控结果。</source>
            <translation>O aparelho %1 não tem resultados de CQ de %2 %3 neste período.</translation>
        </message>
    </context>
    <context>
        <name>QcChartReportDriver</name>
        <message>
            <source>质控图的靶值或标准差无法绘制，不能打印质控图报告</source>
            <translation>O valor-alvo ou o DP do gráfico de CQ não pode ser representado; o relatório do gráfico de CQ não foi impresso.</translation>
        </message>
    </context>
    <context>
        <name>QcManagerDialog</name>
        <message>
            <source>质控参数</source>
            <translation>Parâmetros de CQ</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Teste</translation>
        </message>
        <message>
            <source>靶 值</source>
            <translation>Valor-alvo</translation>
        </message>
        <message>
            <source>标准差</source>
            <translation>DP</translation>
        </message>
        <message>
            <source>单 位</source>
            <translation>Unidade</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de painel</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CQ</translation>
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
            <translation>Aviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Falha ao guardar</translation>
        </message>
        <message>
            <source>%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>O valor-alvo "%2" de %1 não é válido: introduza um número de %3 a %4.</translation>
        </message>
        <message>
            <source>%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。</source>
            <translation>O DP "%2" de %1 não é válido: introduza um número de %3 a %4.</translation>
        </message>
        <message>
            <source>已保存质控参数</source>
            <translation>Parâmetros de CQ guardados</translation>
        </message>
    </context>
    <context>
        <name>QcResultReportTemplate</name>
        <message>
            <source>报表没有质控数据</source>
            <translation>O relatório não tem dados de CQ</translation>
        </message>
    </context>
    <context>
        <name>QcTestDelegate</name>
        <message>
            <source>未输入质控结果，结果未修改。</source>
            <translation>Não foi introduzido nenhum resultado de CQ; o resultado não foi alterado.</translation>
        </message>
        <message>
            <source>“%1”不是有效的质控结果，结果未修改。</source>
            <translation>"%1" não é um resultado de CQ válido; o resultado não foi alterado.</translation>
        </message>
        <message>
            <source>请输入 %1 至 %2 之间的数值。</source>
            <translation>Introduza um número de %1 a %2.</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Falha ao guardar</translation>
        </message>
    </context>
    <context>
        <name>ReportDocument</name>
        <message>
            <source>报表没有可输出的页面</source>
            <translation>O relatório não tem páginas para produzir.</translation>
        </message>
        <message>
            <source>无法打开输出设备</source>
            <translation>Não é possível abrir a impressora ou o ficheiro de saída.</translation>
        </message>
        <message>
            <source>无法开始新的一页</source>
            <translation>Não foi possível iniciar uma nova página.</translation>
        </message>
        <message>
            <source>输出未能完成</source>
            <translation>Não foi possível concluir a saída.</translation>
        </message>
        <message>
            <source>无法写入文件 %1</source>
            <translation>Não é possível gravar o ficheiro %1.</translation>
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
            <translation>Modelo de relatório "%1" não encontrado.</translation>
        </message>
        <message>
            <source>报表模板 "%1" 中没有组件 "%2"</source>
            <translation>O modelo de relatório "%1" não tem o componente "%2".</translation>
        </message>
        <message>
            <source>没有载入报表模板</source>
            <translation>Nenhum modelo de relatório carregado.</translation>
        </message>
        <message>
            <source>报表数据读取失败 (%1): %2</source>
            <translation>Não foi possível ler os dados do relatório (%1): %2</translation>
        </message>
        <message>
            <source>报表没有可显示的页面</source>
            <translation>O relatório não tem páginas para mostrar.</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Pré-visualização</translation>
        </message>
        <message>
            <source>报表没有可打印的页面</source>
            <translation>O relatório não tem páginas para imprimir.</translation>
        </message>
        <message>
            <source>打印失败: %1</source>
            <translation>Falha na impressão: %1</translation>
        </message>
        <message>
            <source>没有可用的打印机</source>
            <translation>Nenhuma impressora disponível.</translation>
        </message>
        <message>
            <source>报表预览失败</source>
            <translation>Não foi possível abrir a pré-visualização</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>正在打印 %1 页</source>
            <translation>A imprimir %1 páginas</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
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
            <translation>Ajustar à largura</translation>
        </message>
        <message>
            <source>适合页面</source>
            <translation>Ajustar à página</translation>
        </message>
        <message>
            <source>放大</source>
            <translation>Ampliar</translation>
        </message>
        <message>
            <source>缩小</source>
            <translation>Reduzir</translation>
        </message>
        <message>
            <source>第一页</source>
            <translation>Primeira página</translation>
        </message>
        <message>
            <source>上一页</source>
            <translation>Página anterior</translation>
        </message>
        <message>
            <source>下一页</source>
            <translation>Página seguinte</translation>
        </message>
        <message>
            <source>最后一页</source>
            <translation>Última página</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>Parar</translation>
        </message>
        <message>
            <source>停止准备其余的页面</source>
            <translation>Parar a preparação das restantes páginas</translation>
        </message>
        <message>
            <source>正在准备报表：%1 / %2 个样本</source>
            <translation>A preparar o relatório: %1 de %2 amostras</translation>
        </message>
        <message>
            <source>报表未准备完：只有前 %1 页</source>
            <translation>O relatório foi interrompido: só estão aqui as primeiras %1 páginas</translation>
        </message>
    </context>
    <context>
        <name>RestoreCopy</name>
        <message>
            <source>本软件无法使用所选文件: 它的数据表与本软件需要的不符</source>
            <translation>Este programa não pode usar o ficheiro escolhido: as suas tabelas não correspondem ao que o programa precisa.</translation>
        </message>
        <message>
            <source>没有可以恢复的文件</source>
            <translation>Não há nenhum ficheiro pronto para restaurar.</translation>
        </message>
        <message>
            <source>数据库的日志没有写回数据库文件</source>
            <translation>O registo da base de dados não foi escrito de volta no ficheiro da base de dados.</translation>
        </message>
        <message>
            <source>无法保留原来的数据库文件 (磁盘可能已满)</source>
            <translation>Não foi possível guardar o ficheiro atual da base de dados (o disco pode estar cheio).</translation>
        </message>
        <message>
            <source>无法移开原来的数据库日志</source>
            <translation>Não foi possível pôr de lado o registo da base de dados atual.</translation>
        </message>
        <message>
            <source>无法用所选文件替换数据库文件</source>
            <translation>Não foi possível substituir o ficheiro da base de dados pelo ficheiro escolhido.</translation>
        </message>
        <message>
            <source>读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。</source>
            <translation>Não foi possível ler a base de dados atual, por isso não se contaram as amostras que o restauro deixaria de fora.</translation>
        </message>
        <message>
            <source>无法把所选文件复制到数据库所在的文件夹 (磁盘可能已满)</source>
            <translation>Não foi possível copiar o ficheiro escolhido para a pasta da base de dados (o disco pode estar cheio).</translation>
        </message>
    </context>
    <context>
        <name>ResultQCDialog</name>
        <message>
            <source>质控结果</source>
            <translation>Resultados de CQ</translation>
        </message>
        <message>
            <source>勾选全部</source>
            <translation>Selecionar tudo</translation>
        </message>
        <message>
            <source>打印预览</source>
            <translation>Pré-visualização da impressão</translation>
        </message>
        <message>
            <source>打印</source>
            <translation>Imprimir</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CQ</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º do dispositivo</translation>
        </message>
        <message>
            <source>质控日期</source>
            <translation>Data do CQ</translation>
        </message>
        <message>
            <source>提示</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>请勾选需要打印的记录！</source>
            <translation>Marque os registos a imprimir!</translation>
        </message>
    </context>
    <context>
        <name>ResultRecordSink</name>
        <message>
            <source>记录的检测时间或仪器编号无法读取</source>
            <translation>a hora de análise ou o número do analisador do registo não pode ser lido</translation>
        </message>
    </context>
    <context>
        <name>SampleStore</name>
        <message>
            <source>数据库中有 %1 条该样本的记录, 应为 1 条, 未保存</source>
            <translation>O banco de dados contém %1 registros desta amostra em vez de um; nada foi gravado</translation>
        </message>
    </context>
    <context>
        <name>SchemaObjects</name>
        <message>
            <source>触发器</source>
            <translation>um gatilho</translation>
        </message>
        <message>
            <source>视图</source>
            <translation>uma vista</translation>
        </message>
        <message>
            <source>数据表</source>
            <translation>uma tabela</translation>
        </message>
        <message>
            <source>索引</source>
            <translation>um índice</translation>
        </message>
        <message>
            <source>数据表定义</source>
            <translation>uma definição de tabela</translation>
        </message>
        <message>
            <source>所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入的结果, 所以本软件不使用这个文件。</source>
            <translation>O ficheiro escolhido não é uma cópia da base de dados tal como este programa a faz: contém %1 que este programa nunca cria. Poderia alterar resultados guardados depois, por isso o programa não usa este ficheiro.</translation>
        </message>
    </context>
    <context>
        <name>SchemaSteps</name>
        <message>
            <source>数据库升级步骤 %1 无法开始: %2</source>
            <translation>A etapa de atualização do banco de dados %1 não pôde começar: %2</translation>
        </message>
        <message>
            <source>数据库升级步骤 %1 失败, 已撤销: %2</source>
            <translation>A etapa de atualização do banco de dados %1 falhou e foi desfeita: %2</translation>
        </message>
        <message>
            <source>数据库缺少数据表 %1</source>
            <translation>O banco de dados não tem a tabela %1</translation>
        </message>
        <message>
            <source>数据表 %1 的第 %2 列应为 %3</source>
            <translation>A coluna %2 da tabela %1 deveria ser %3</translation>
        </message>
        <message>
            <source>数据表 %1 只复制了 %2 行, 应为 %3 行</source>
            <translation>Apenas %2 das %3 linhas da tabela %1 foram copiadas</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有 %1 行重复的样本 (检测时间和设备编号相同), 已移至数据表 %2; 每个样本保留最先存入的一行</source>
            <translation>A Table_PatientInfo tinha %1 cópias extras de amostras (mesma hora de exame e analisador); foram movidas para a tabela %2, e cada amostra mantém a linha gravada primeiro</translation>
        </message>
        <message>
            <source>Table_PatientInfo 中有重复的样本, 未建立唯一键</source>
            <translation>A Table_PatientInfo tem amostras duplicadas; a chave única não foi criada</translation>
        </message>
    </context>
    <context>
        <name>SearchDialog</name>
        <message>
            <source>结果查询</source>
            <translation>Pesquisar</translation>
        </message>
        <message>
            <source>病患查询</source>
            <translation>Pesquisa de pacientes</translation>
        </message>
        <message>
            <source>质控查询</source>
            <translation>Pesquisa de CQ</translation>
        </message>
        <message>
            <source>质控图</source>
            <translation>Gráfico de CQ</translation>
        </message>
    </context>
    <context>
        <name>SearchPatientDialog</name>
        <message>
            <source>检测日期</source>
            <translation>Data do exame</translation>
        </message>
        <message>
            <source>至</source>
            <translation>Até</translation>
        </message>
        <message>
            <source>姓名</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>病历号</source>
            <translation>N.º do prontuário</translation>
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
            <source>设备编号</source>
            <translation>N.º do dispositivo</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Teste</translation>
        </message>
        <message>
            <source>结果范围</source>
            <translation>Intervalo do resultado</translation>
        </message>
        <message>
            <source>结果查询</source>
            <translation>Pesquisar</translation>
        </message>
        <message>
            <source>查询</source>
            <translation>Pesquisar</translation>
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
            <translation>Pesquisa de CQ</translation>
        </message>
        <message>
            <source>设备编号</source>
            <translation>N.º do dispositivo</translation>
        </message>
        <message>
            <source>质控批号</source>
            <translation>Lote de CQ</translation>
        </message>
        <message>
            <source>全部</source>
            <translation>Todos</translation>
        </message>
        <message>
            <source>开始时间</source>
            <translation>De</translation>
        </message>
        <message>
            <source>结束时间</source>
            <translation>Até</translation>
        </message>
        <message>
            <source>查 询</source>
            <translation>Pesquisar</translation>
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
            <translation>Min</translation>
        </message>
        <message>
            <source>长按箭头可快速选择</source>
            <translation>Mantenha uma seta premida para mudar depressa</translation>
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
            <translation>Dia</translation>
        </message>
        <message>
            <source>女</source>
            <translation>Feminino</translation>
        </message>
        <message>
            <source>岁</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>月</source>
            <translation>Mês</translation>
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
            <translation>O disco está cheio: nada foi feito e os dados ficaram como estavam. Liberte espaço no disco e tente novamente.</translation>
        </message>
        <message>
            <source>数据库正被另一个程序占用, 这一操作没有执行, 数据保持原样。请稍后再试。</source>
            <translation>A base de dados está a ser usada por outro programa: nada foi feito e os dados ficaram como estavam. Tente novamente dentro de momentos.</translation>
        </message>
        <message>
            <source>数据库文件已损坏, 这一操作没有执行。请用最近的备份恢复数据。</source>
            <translation>O ficheiro da base de dados está danificado: nada foi feito. Restaure os dados a partir da cópia de segurança mais recente.</translation>
        </message>
        <message>
            <source>数据库没有接受这一操作, 数据保持原样。请再试一次; 如果仍然失败, 请联系技术支持并提供日志文件。</source>
            <translation>A base de dados não aceitou esta operação: os dados ficaram como estavam. Tente novamente; se voltar a falhar, contacte o suporte técnico e envie o ficheiro de registo.</translation>
        </message>
        <message>
            <source>磁盘读写出错, 这一操作没有执行, 数据保持原样。请再试一次, 并检查磁盘。</source>
            <translation>O disco falhou ao ler ou escrever; esta operação não foi feita e os dados não mudaram. Tente de novo e verifique o disco.</translation>
        </message>
    </context>
    <context>
        <name>SyncDataDialog</name>
        <message>
            <source>从</source>
            <translation>De</translation>
        </message>
        <message>
            <source>至</source>
            <translation>Até</translation>
        </message>
        <message>
            <source>确定</source>
            <translation>OK</translation>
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
            <translation>Resultados de %1 a %2 pedidos</translation>
        </message>
    </context>
    <context>
        <name>SystemDialog</name>
        <message>
            <source>病区</source>
            <translation>Enfermaria</translation>
        </message>
        <message>
            <source>性别</source>
            <translation>Sexo</translation>
        </message>
        <message>
            <source>科室</source>
            <translation>Departamento</translation>
        </message>
        <message>
            <source>样本类型</source>
            <translation>Tipo de amostra</translation>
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
            <translation>Observações</translation>
        </message>
        <message>
            <source>医院名称</source>
            <translation>Nome do hospital</translation>
        </message>
        <message>
            <source>语言选择</source>
            <translation>Idioma</translation>
        </message>
        <message>
            <source>波特率设置</source>
            <translation>Velocidade de transmissão</translation>
        </message>
        <message>
            <source>软件信息</source>
            <translation>Acerca de</translation>
        </message>
        <message>
            <source>新增项目</source>
            <translation>Testes adicionados</translation>
        </message>
        <message>
            <source>打印设置</source>
            <translation>Formato de impressão</translation>
        </message>
        <message>
            <source>基础设置</source>
            <translation>Definições básicas</translation>
        </message>
        <message>
            <source>报告单设置</source>
            <translation>Definições do relatório</translation>
        </message>
        <message>
            <source>检验信息设置</source>
            <translation>Informação do teste</translation>
        </message>
        <message>
            <source>质控参数</source>
            <translation>Parâmetros de CQ</translation>
        </message>
        <message>
            <source>送检时间</source>
            <translation>Hora de envio</translation>
        </message>
        <message>
            <source>打印项目选择</source>
            <translation>Testes impressos</translation>
        </message>
        <message>
            <source>LIS系统设置</source>
            <translation>Definições do LIS</translation>
        </message>
        <message>
            <source>系统设置</source>
            <translation>Definições</translation>
        </message>
        <message>
            <source>送检间隔时间</source>
            <translation>Minutos entre envio e teste</translation>
        </message>
        <message>
            <source>保存</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>盘片种类</source>
            <translation>Tipo de painel</translation>
        </message>
        <message>
            <source>项目名称</source>
            <translation>Teste</translation>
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
            <translation>OK</translation>
        </message>
        <message>
            <source>警告</source>
            <translation>Aviso</translation>
        </message>
        <message>
            <source>保存失败</source>
            <translation>Falha ao guardar.</translation>
        </message>
    </context>
    <context>
        <name>UnsavedEditsQuestion</name>
        <message>
            <source>样本的修改尚未保存:
%1
是否保存修改?</source>
            <translation>As alterações desta amostra não estão guardadas:
%1
Guardá-las?</translation>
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
            <translation>Descartar alterações</translation>
        </message>
        <message>
            <source>取消</source>
            <translation>Cancelar</translation>
        </message>
    </context>
</TS>
