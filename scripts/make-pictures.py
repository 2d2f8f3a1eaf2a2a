#!/usr/bin/python3
"""Draws the program's pictures: tool-bar and log-in icons, the help and privacy pages, the
maker's logo and the waiting animations. The results are committed; run this again (it needs
python3-pil and fonts-wqy-microhei) only when a picture is to change."""
import math
import os
import textwrap

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, "resources", "images")
LANG = os.path.join(ROOT, "resources", "Lang")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
BLUE = (25, 84, 131, 255)
GREEN = (34, 173, 56, 255)
GREY = (90, 90, 90, 255)
S = 4  # drawn at four times the size, then scaled down for smooth edges


def font(size):
    return ImageFont.truetype(FONT, size)


def canvas(w, h, colour=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * S, h * S), colour)
    return img, ImageDraw.Draw(img)


def save(img, name, w, h):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(IMAGES, name))


def icon_sync():
    img, d = canvas(40, 40)
    box = [6 * S, 6 * S, 34 * S, 34 * S]
    d.arc(box, 200, 340, fill=BLUE, width=4 * S)
    d.arc(box, 20, 160, fill=BLUE, width=4 * S)
    d.polygon([(31 * S, 6 * S), (36 * S, 15 * S), (26 * S, 14 * S)], fill=BLUE)
    d.polygon([(9 * S, 34 * S), (4 * S, 25 * S), (14 * S, 26 * S)], fill=BLUE)
    save(img, "sync.png", 40, 40)


def icon_search():
    img, d = canvas(40, 40)
    d.ellipse([5 * S, 5 * S, 27 * S, 27 * S], outline=BLUE, width=4 * S)
    d.line([24 * S, 24 * S, 35 * S, 35 * S], fill=BLUE, width=6 * S)
    save(img, "search.png", 40, 40)


def icon_help():
    img, d = canvas(40, 40)
    d.ellipse([3 * S, 3 * S, 37 * S, 37 * S], fill=BLUE)
    d.text((20 * S, 20 * S), "?", font=font(26 * S), fill="white", anchor="mm")
    save(img, "help.png", 40, 40)


def icon_exit():
    img, d = canvas(40, 40)
    d.arc([6 * S, 7 * S, 34 * S, 35 * S], 300, 240, fill=(190, 40, 40, 255), width=4 * S)
    d.line([20 * S, 3 * S, 20 * S, 20 * S], fill=(190, 40, 40, 255), width=4 * S)
    save(img, "exit.png", 40, 40)


def icon_analyzer():
    img, d = canvas(40, 40)
    d.rounded_rectangle([4 * S, 8 * S, 36 * S, 34 * S], 4 * S, fill=BLUE)
    d.rectangle([8 * S, 12 * S, 24 * S, 22 * S], fill=(210, 230, 245, 255))
    d.ellipse([27 * S, 12 * S, 33 * S, 18 * S], fill=GREEN)
    d.rectangle([8 * S, 26 * S, 32 * S, 29 * S], fill=(210, 230, 245, 255))
    save(img, "ravelle.png", 40, 40)


def icon_backup():
    img, d = canvas(32, 32)
    d.ellipse([5 * S, 3 * S, 27 * S, 10 * S], fill=BLUE)
    d.rectangle([5 * S, 6 * S, 27 * S, 25 * S], fill=BLUE)
    d.ellipse([5 * S, 22 * S, 27 * S, 29 * S], fill=BLUE)
    for y in (12, 18):
        d.arc([5 * S, (y - 4) * S, 27 * S, (y + 3) * S], 0, 180, fill="white", width=S)
    save(img, "backUp.png", 32, 32)


def icon_system():
    img, d = canvas(32, 32)
    c = 16 * S
    for k in range(8):
        a = k * math.pi / 4
        x, y = c + math.cos(a) * 12 * S, c + math.sin(a) * 12 * S
        d.ellipse([x - 3.5 * S, y - 3.5 * S, x + 3.5 * S, y + 3.5 * S], fill=BLUE)
    d.ellipse([c - 11 * S, c - 11 * S, c + 11 * S, c + 11 * S], fill=BLUE)
    d.ellipse([c - 5 * S, c - 5 * S, c + 5 * S, c + 5 * S], fill="white")
    save(img, "system.png", 32, 32)


def icon_connect_usb():
    img, d = canvas(18, 18)
    w = (255, 255, 255, 255)
    d.line([9 * S, 2 * S, 9 * S, 16 * S], fill=w, width=2 * S)
    d.polygon([(9 * S, 0), (6 * S, 4 * S), (12 * S, 4 * S)], fill=w)
    d.line([9 * S, 11 * S, 4 * S, 7 * S], fill=w, width=2 * S)
    d.line([9 * S, 9 * S, 14 * S, 6 * S], fill=w, width=2 * S)
    d.ellipse([2 * S, 5 * S, 6 * S, 9 * S], fill=w)
    d.rectangle([12 * S, 4 * S, 16 * S, 8 * S], fill=w)
    d.ellipse([6 * S, 14 * S, 12 * S, 18 * S], fill=w)
    save(img, "connect_usb.png", 18, 18)


def icon_connect_net():
    img, d = canvas(18, 18)
    w = (255, 255, 255, 255)
    for r in (8, 5):
        d.arc([(9 - r) * S, (13 - r) * S, (9 + r) * S, (13 + r) * S], 220, 320, fill=w,
              width=2 * S)
    d.ellipse([7 * S, 12 * S, 11 * S, 16 * S], fill=w)
    save(img, "connect_net.png", 18, 18)


def eye(name, crossed):
    img, d = canvas(38, 22)
    d.ellipse([7 * S, 5 * S, 31 * S, 17 * S], outline=GREY, width=2 * S)
    d.ellipse([15 * S, 7 * S, 23 * S, 15 * S], fill=GREY)
    if crossed:
        d.line([9 * S, 18 * S, 29 * S, 4 * S], fill=GREY, width=2 * S)
    save(img, name, 38, 22)


def icon_delete():
    img, d = canvas(16, 16)
    c = (150, 150, 150, 255)
    d.line([4 * S, 4 * S, 12 * S, 12 * S], fill=c, width=2 * S)
    d.line([12 * S, 4 * S, 4 * S, 12 * S], fill=c, width=2 * S)
    save(img, "delete.png", 16, 16)


def icon_edit():
    img, d = canvas(16, 16)
    d.polygon([(3 * S, 13 * S), (4 * S, 10 * S), (11 * S, 3 * S), (13 * S, 5 * S),
               (6 * S, 12 * S)], fill=BLUE)
    save(img, "edit.png", 16, 16)


def icon_triangle():
    img, d = canvas(22, 22)
    d.polygon([(6 * S, 9 * S), (16 * S, 9 * S), (11 * S, 14 * S)], fill=GREY)
    save(img, "Triangular.png", 22, 22)


def checkbox(name, checked):
    img, d = canvas(32, 32)
    d.rounded_rectangle([3 * S, 3 * S, 29 * S, 29 * S], 4 * S,
                        fill=BLUE if checked else (255, 255, 255, 255),
                        outline=BLUE if checked else GREY, width=2 * S)
    if checked:
        d.line([9 * S, 16 * S, 14 * S, 21 * S, 23 * S, 11 * S], fill="white", width=3 * S,
               joint="curve")
    save(img, name, 32, 32)


def plus_minus(name, plus):
    img, d = canvas(25, 22)
    d.rounded_rectangle([1 * S, 1 * S, 24 * S, 21 * S], 3 * S, fill=BLUE)
    d.line([7 * S, 11 * S, 18 * S, 11 * S], fill="white", width=2 * S)
    if plus:
        d.line([12.5 * S, 5 * S, 12.5 * S, 17 * S], fill="white", width=2 * S)
    save(img, name, 25, 22)


def logo(name, w, h, text, sub):
    img, d = canvas(w, h)
    r = min(h * 0.4, 14)
    d.ellipse([1 * S, (h / 2 - r) * S, (1 + 2 * r) * S, (h / 2 + r) * S], fill=BLUE)
    d.text(((1 + r) * S, h / 2 * S), "V", font=font(int(r * 1.4 * S)), fill="white",
           anchor="mm")
    x = (2 * r + 5) * S
    if sub:
        d.text((x, h * 0.34 * S), text, font=font(int(h * 0.27 * S)), fill=BLUE, anchor="lm")
        d.text((x, h * 0.7 * S), sub, font=font(int(h * 0.19 * S)), fill=GREY, anchor="lm")
    else:
        d.text((x, h / 2 * S), text, font=font(int(h * 0.6 * S)), fill=BLUE, anchor="lm")
    save(img, name, w, h)


def qr_code():
    # A decorative square code; the maker supplies the real one with its branding.
    img = Image.new("RGBA", (100, 100), "white")
    d = ImageDraw.Draw(img)
    seed = 12345
    for y in range(25):
        for x in range(25):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            if (seed >> 16) & 1:
                d.rectangle([x * 4, y * 4, x * 4 + 3, y * 4 + 3], fill="black")
    for ox, oy in ((0, 0), (72, 0), (0, 72)):
        d.rectangle([ox, oy, ox + 27, oy + 27], fill="white")
        d.rectangle([ox, oy, ox + 27, oy + 27], outline="black", width=4)
        d.rectangle([ox + 8, oy + 8, ox + 19, oy + 19], fill="black")
    img.save(os.path.join(IMAGES, "code.png"))


def app_icon(name, letter):
    img, d = canvas(64, 64)
    d.rounded_rectangle([2 * S, 2 * S, 62 * S, 62 * S], 12 * S, fill=BLUE)
    d.text((32 * S, 33 * S), letter, font=font(40 * S), fill="white", anchor="mm")
    small = img.resize((64, 64), Image.LANCZOS)
    small.save(os.path.join(IMAGES, name), sizes=[(16, 16), (32, 32), (48, 48), (64, 64)])


def page(name, title, sections, width=800, size=None):
    """A text page: a title bar and sections of a heading with paragraphs."""
    body, head, line = font(17), font(21), 27
    wrap = 66 if not any(ord(c) > 0x2E80 for c in title) else 40
    rows = []
    for heading, paragraphs in sections:
        rows.append(("h", heading))
        for p in paragraphs:
            for part in (textwrap.wrap(p, wrap) if wrap == 66
                         else wrap_cjk(p, (size or (width,))[0] - 75, body)):
                rows.append(("p", part))
            rows.append(("gap", ""))
    height = 110 + sum(40 if k == "h" else (10 if k == "gap" else line) for k, _ in rows) + 30
    if size:
        width, height = size
    img = Image.new("RGBA", (width, height), "white")
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, width, 70], fill=BLUE)
    d.text((30, 35), title, font=font(28), fill="white", anchor="lm")
    y = 100
    for kind, text in rows:
        if kind == "h":
            y += 6
            d.rectangle([30, y + 6, 35, y + 26], fill=GREEN)
            d.text((45, y + 16), text, font=head, fill=BLUE, anchor="lm")
            y += 40
        elif kind == "gap":
            y += 10
        else:
            d.text((45, y), text, font=body, fill=(40, 40, 40, 255))
            y += line
    img.save(os.path.join(IMAGES, name))


def paper(folder, name, size, title, two_columns):
    """The print-format dialog's picture of one paper layout: a sheet in its proportions with
    a report title, the patient block and the result lines in one or two columns."""
    w, h = size
    img = Image.new("RGBA", (w, h), (236, 240, 244, 255))
    d = ImageDraw.Draw(img)
    m = w // 16
    sheet = [m, m, w - m, h - m]
    d.rectangle([sheet[0] + 6, sheet[1] + 6, sheet[2] + 6, sheet[3] + 6], fill=(190, 196, 204))
    d.rectangle(sheet, fill="white", outline=GREY, width=2)
    sw = sheet[2] - sheet[0]
    d.text(((sheet[0] + sheet[2]) // 2, sheet[1] + m), title, font=font(max(14, sw // 18)),
           fill=BLUE, anchor="mm")
    y = sheet[1] + 2 * m
    d.line([sheet[0] + m, y, sheet[2] - m, y], fill=BLUE, width=2)
    for row in range(2):
        y += m // 2 + 6
        for col in range(3):
            x = sheet[0] + m + col * (sw - 2 * m) // 3
            d.rectangle([x, y, x + (sw - 2 * m) // 5, y + 4], fill=(150, 150, 150))
    y += m
    d.line([sheet[0] + m, y, sheet[2] - m, y], fill=GREY, width=1)
    columns = 2 if two_columns else 1
    colw = (sw - 2 * m) // columns
    bottom = sheet[3] - 2 * m
    for c in range(columns):
        x0 = sheet[0] + m + c * colw
        yy = y + 10
        while yy < bottom:
            d.rectangle([x0, yy, x0 + colw * 3 // 10, yy + 3], fill=(120, 120, 120))
            d.rectangle([x0 + colw * 4 // 10, yy, x0 + colw * 6 // 10, yy + 3], fill=GREEN)
            d.rectangle([x0 + colw * 7 // 10, yy, x0 + colw * 9 // 10, yy + 3],
                        fill=(170, 170, 170))
            yy += 12
    d.line([sheet[0] + m, bottom + m // 2, sheet[2] - m, bottom + m // 2], fill=GREY, width=1)
    d.text((w - 10, h - 8), "A4" if name == "A4.png" else "A5", font=font(16), fill=GREY,
           anchor="rs")
    os.makedirs(folder, exist_ok=True)
    img.save(os.path.join(folder, name))


REPORT_TITLE = {
    "en": "Test report", "pt": "Relatório de análises", "it": "Referto di laboratorio",
    "zh": "检验报告单", "sp": "Informe de análisis",
}


# Marks that may not begin a line, and those that may not end one.
NO_LINE_START = set("。，、；：？！）》」』”’…%")
NO_LINE_END = set("（《「『“‘")


def cjk_pieces(text):
    """Pieces a line may break between: one Chinese character, or a run of Latin letters and
    digits; punctuation sticks to the piece before it (closing) or after it (opening)."""
    pieces = []
    for c in text:
        latin = c.isascii() and (c.isalnum() or c in "+-/.")
        if pieces and (c in NO_LINE_START or pieces[-1][-1] in NO_LINE_END
                       or (latin and pieces[-1][-1].isascii() and pieces[-1][-1] != " ")):
            pieces[-1] += c
        else:
            pieces.append(c)
    return pieces


def wrap_cjk(text, width, face):
    """Lines of `text` no wider than `width` pixels in `face`, broken between pieces."""
    lines, line = [], []
    for piece in cjk_pieces(text):
        if line and face.getlength("".join(line) + piece) > width:
            lines.append(line)
            line = [piece.lstrip()]
        else:
            line.append(piece)
    if line:
        lines.append(line)
    # No stub of a word or two alone on the paragraph's last line: a few pieces come down.
    shortest = 4 * face.getlength("字")
    while (len(lines) > 1 and len(lines[-2]) > 4
           and face.getlength("".join(lines[-1])) < shortest):
        lines[-1].insert(0, lines[-2].pop())
    return ["".join(pieces) for pieces in lines]


def animation(folder, name, text):
    """A 355 x 100 waiting animation: a ring of dots turning, and a line of text."""
    frames = []
    for k in range(12):
        img = Image.new("RGB", (355 * 2, 100 * 2), (255, 255, 255))
        d = ImageDraw.Draw(img)
        d.rectangle([0, 0, 709, 199], outline=BLUE[:3], width=4)
        cx, cy = 70, 100
        for i in range(12):
            a = (i / 12) * 2 * math.pi
            shade = ((i - k) % 12) / 11
            c = tuple(int(255 - (255 - v) * (1 - shade)) for v in BLUE[:3])
            x, y = cx + math.cos(a) * 36, cy + math.sin(a) * 36
            d.ellipse([x - 8, y - 8, x + 8, y + 8], fill=c)
        d.text((140, 100), text, font=font(34), fill=BLUE[:3], anchor="lm")
        frames.append(img.resize((355, 100), Image.LANCZOS).convert("P", palette=Image.ADAPTIVE))
    os.makedirs(folder, exist_ok=True)
    frames[0].save(os.path.join(folder, name), save_all=True, append_images=frames[1:],
                   duration=80, loop=0)


HELP = {
    "en": ("Vexaline help", [
        ("Connecting the analyzers", [
            "At log-in choose how the analyzers reach this computer: Data cable for analyzers "
            "connected by their USB cable, LAN for analyzers on the same local network, or "
            "Cloud for an analyzer registered with the cloud service. A cloud log-in needs the "
            "device number printed on the analyzer and the log-in code shown on its screen.",
            "In the cable mode, Find device searches the USB ports again; each connected "
            "analyzer appears at the right end of the tool bar."]),
        ("Receiving results", [
            "Results are stored as soon as the analyzer sends them. The patient page lists "
            "the samples of the chosen day; pick a date to see another day."]),
        ("Completing a record", [
            "Select a sample, fill in the patient's name, sex, age and the other fields, then "
            "save. Saved records are sent back to the analyzer and can be printed or sent to "
            "the LIS."]),
        ("Searching and quality control", [
            "Search finds patient results over a period and opens the QC results and the "
            "control charts."]),
        ("Settings and backup", [
            "Settings holds the dictionaries, reference ranges, hospital name, language and "
            "print options. Backup saves a copy of the database or restores an earlier one."]),
    ]),
    "pt": ("Ajuda do Vexaline", [
        ("Ligar os analisadores", [
            "No início de sessão escolha como os analisadores chegam a este computador: Cabo "
            "de dados para analisadores ligados pelo cabo USB, Rede local para analisadores na "
            "mesma rede, ou Nuvem para um analisador registado no serviço de nuvem. A sessão "
            "na nuvem pede o número do dispositivo e o código de acesso mostrado no ecrã.",
            "No modo de cabo, Procurar dispositivo volta a procurar nas portas USB; cada "
            "analisador ligado aparece no fim da barra de ferramentas."]),
        ("Receber resultados", [
            "Os resultados são guardados logo que o analisador os envia. A página de pacientes "
            "mostra as amostras do dia escolhido; escolha outra data para ver outro dia."]),
        ("Completar um registo", [
            "Selecione uma amostra, preencha nome, sexo, idade e os outros campos e guarde. Os "
            "registos guardados são enviados ao analisador e podem ser impressos ou enviados "
            "ao LIS."]),
        ("Pesquisa e controlo de qualidade", [
            "Pesquisar encontra resultados num período e abre os resultados de CQ e as cartas "
            "de controlo."]),
        ("Definições e cópia de segurança", [
            "As definições guardam dicionários, intervalos de referência, nome do hospital, "
            "idioma e opções de impressão. A cópia de segurança guarda ou repõe a base de "
            "dados."]),
    ]),
    "it": ("Guida di Vexaline", [
        ("Collegare gli analizzatori", [
            "All'accesso scegliere come gli analizzatori raggiungono questo computer: Cavo dati "
            "per analizzatori collegati con il cavo USB, Rete locale per analizzatori sulla "
            "stessa rete, oppure Cloud per un analizzatore registrato nel servizio cloud. "
            "L'accesso cloud richiede il numero del dispositivo e il codice di accesso "
            "mostrato sul suo schermo.",
            "In modalità cavo, Cerca dispositivo ricerca di nuovo sulle porte USB; ogni "
            "analizzatore collegato compare alla fine della barra degli strumenti."]),
        ("Ricevere i risultati", [
            "I risultati vengono salvati appena l'analizzatore li invia. La pagina pazienti "
            "elenca i campioni del giorno scelto; scegliere un'altra data per un altro giorno."]),
        ("Completare una scheda", [
            "Selezionare un campione, compilare nome, sesso, età e gli altri campi e salvare. "
            "Le schede salvate vengono rinviate all'analizzatore e si possono stampare o "
            "inviare al LIS."]),
        ("Ricerca e controllo qualità", [
            "Ricerca trova i risultati di un periodo e apre i risultati CQ e le carte di "
            "controllo."]),
        ("Impostazioni e backup", [
            "Le impostazioni contengono dizionari, intervalli di riferimento, nome "
            "dell'ospedale, lingua e opzioni di stampa. Il backup salva o ripristina il "
            "database."]),
    ]),
    "zh": ("Vexaline 使用帮助", [
        ("连接分析仪", [
            "登录时选择分析仪与本机的连接方式：数据线直连适用于通过USB数据线连接的分析仪；局域网连接适用于同一局域网内的分析仪；"
            "云连接适用于已在云服务登记的分析仪，需要输入分析仪上的设备编号及其屏幕显示的登录动态码。",
            "数据线直连方式下，点击“查找设备”重新搜索USB端口，已连接的分析仪显示在工具栏右端。"]),
        ("接收结果", ["分析仪发送结果后即自动保存。患者页面列出所选日期的样本，选择其他日期可查看其他日的结果。"]),
        ("完善患者信息", ["选中样本，填写姓名、性别、年龄等信息后保存。保存的信息将回传分析仪，并可打印或发送至LIS。"]),
        ("结果查询与质控", ["结果查询可按时间段查找患者结果，并可打开质控结果及质控图。"]),
        ("系统设置与数据备份", ["系统设置包括字典、参考范围、医院名称、语言及打印选项；数据备份可备份数据库或恢复以前的备份。"]),
    ]),
}

POLICY = {
    "en": ("Privacy policy", [
        ("What this program keeps", [
            "Vexaline stores the results that your analyzers send and the patient data that "
            "your staff enter in a database on this computer. It keeps a record of the "
            "analyzers logged in from this computer, with the log-in code kept only as a "
            "one-way digest."]),
        ("What leaves this computer", [
            "Results are sent only where you configure it: back to your own analyzers, to your "
            "laboratory information system, and, in the cloud mode, between your analyzer "
            "and the cloud service of its maker. The update check sends no patient data."]),
        ("Your responsibility", [
            "Patient data are health data. Restrict access to this computer, keep backups in "
            "a safe place and delete records as your local regulations require."]),
        ("Questions", ["Contact your distributor's service team for any question about "
                       "this policy."]),
    ]),
    "zh": ("隐私政策", [
        ("本程序保存的数据", ["Vexaline 将分析仪发送的结果及工作人员录入的患者信息保存在本机数据库中；本机登录过的分析仪记录中，登录动态码仅以单向摘要形式保存。"]),
        ("离开本机的数据", ["结果仅发送至您设置的目标：您的分析仪、您的实验室信息系统（LIS），以及在云连接方式下分析仪与厂家云服务之间。检查更新时不发送任何患者数据。"]),
        ("您的责任", ["患者数据属于健康信息。请限制本机的访问权限，将备份存放在安全位置，并按当地法规删除记录。"]),
        ("咨询", ["如对本政策有任何疑问，请联系经销商的服务团队。"]),
    ]),
}

WAIT = {
    "en": ("Receiving results...", "Please wait..."),
    "pt": ("A receber resultados...", "Aguarde..."),
    "it": ("Ricezione risultati...", "Attendere..."),
    "zh": ("正在接收结果...", "请稍候..."),
    "sp": ("Recibiendo resultados...", "Espere, por favor..."),
}

LOGIN_HELP = ("查找设备编号及登录动态码", [
    ("设备编号", ["设备编号印在分析仪背面的铭牌上，以KV或KR开头，共18位或21位；也可在分析仪“设置-关于本机”页面查看。"]),
    ("登录动态码", ["在分析仪主界面进入“设置-云服务”，屏幕上显示的数字即为登录动态码。动态码在分析仪恢复出厂设置后失效，需重新获取。"]),
    ("登录", ["在登录窗口输入设备编号和登录动态码，点击“云连接”。本机登录成功后会记住该设备，下次可从设备编号下拉列表中选择。"]),
])


def main():
    os.makedirs(IMAGES, exist_ok=True)
    icon_sync(); icon_search(); icon_help(); icon_exit(); icon_analyzer()
    icon_backup(); icon_system(); icon_connect_usb(); icon_connect_net()
    eye("hidePassw.png", True); eye("clearPassw.png", False)
    icon_delete(); icon_edit(); icon_triangle()
    checkbox("checkBox_checked.png", True); checkbox("checkBox_unchecked.png", False)
    plus_minus("addBtn.png", True); plus_minus("cutBtn.png", False)
    logo("logoM.png", 100, 53, "Vexaline", "检验数据软件")
    logo("logoM_en.png", 98, 24, "Vexaline", None)
    qr_code()
    app_icon("VELQOR_main.ico", "V"); app_icon("VELQOR_en.ico", "V")
    for code, (title, sections) in HELP.items():
        page("helpPng_%s.png" % code, title, sections)
    for code, (title, sections) in POLICY.items():
        page("policy_%s.png" % code, title, sections)
    page("loginHelp_zh.png", LOGIN_HELP[0], LOGIN_HELP[1], size=(566, 584))
    for code, (wait, please) in WAIT.items():
        folder = os.path.join(LANG, code, "images")
        animation(folder, "wait.gif", wait)
        animation(folder, "waitPlease.gif", please)
        # A5 portrait and A4 print one column; A5 landscape prints long panels in two.
        paper(folder, "ZA5.png", (300, 424), REPORT_TITLE[code], False)
        paper(folder, "HA5.png", (424, 300), REPORT_TITLE[code], True)
        paper(folder, "A4.png", (300, 424), REPORT_TITLE[code], False)


if __name__ == "__main__":
    main()
