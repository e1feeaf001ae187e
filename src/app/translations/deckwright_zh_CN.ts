<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>无法打开文件夹 %1：没有文件管理器响应。</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>该文件不是演示文稿（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>该文件已损坏（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>该演示文稿受密码保护（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>该演示文稿由 PowerPoint 95 或更早版本保存（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>该文件过大或过于复杂，无法读取（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>该演示文稿没有幻灯片（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>所需的幻灯片不存在（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>该演示文稿未打开（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>该文件在读取或复制期间发生了变化（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>输出文件夹不接受此名称（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>副本的路径过长（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>系统拒绝了读取或写入（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>磁盘已满（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>打开的文件过多（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>内存不足（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>已取消（%1）</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>意外错误（%1）</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>按前 x 个词重命名</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>按页眉的前 x 个词重命名</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>按页脚的前 x 个词重命名</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>按第 2 张幻灯片的前 x 个词重命名</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>按最后一张幻灯片的前 x 个词重命名</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>按第 y 张幻灯片的前 x 个词重命名</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>按标题的前 x 个词重命名</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>已在处理 %1 个文件（共 %2 个）后停止。</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>应用程序错误</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>要重命名的演示文稿，按此顺序复制。将文件或文件夹拖放到这里；双击或按 Delete 键移除所选项；拖动条目可移动它；单击列标题可排序。
“新名称”列显示上次运行对每个文件的处理结果：新名称、“（已存在）”、“（无文本）”或失败原因；其工具提示说明文字的来源。</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>此计算机上未安装 PowerPoint。必须安装它才能无错误地使用本软件。</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>请选择文件夹：</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>应用程序错误</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>队列中的演示文稿</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>复制前预览名称(&amp;P)</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>仅在列表中显示错误(&amp;E)</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>读取组合、表格和图示中的文本(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>无文本时继续查找(&amp;W)</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>仅基本字母（去掉重音符号）</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>保留所有字符</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>转写为纯拉丁字母</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>名称中的字符，以标题“Présentation générale”或“Привет мир”为例：
仅基本字母：“Prsentation gnrale”、“?????? ???”
保留所有字符：“Présentation générale”、“Привет мир”
转写为纯拉丁字母：“Presentation generale”、“Privet mir”</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>进度条</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>添加 PowerPoint 文件(&amp;A)</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>添加文件夹中的所有文件(&amp;F)</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>开始重命名(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>清空列表(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>加载示例文件(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>将结果保存到此文件夹(&amp;S)</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>每个文件之间暂停(&amp;B)</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>秒(&amp;D)</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>选择要添加到列表的演示文稿文件</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>添加文件夹及其子文件夹中某一扩展名的所有文件</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>从列表中移除所有文件</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>添加程序自带的示例演示文稿</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>每个副本的名称从何而来</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>读取所有文件并先显示名称，然后在复制任何内容之前询问</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>同时读取组合、表格、图示和图表标题中的文本</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>所选位置没有文本时，改用标题、幻灯片上的其他文本、图片说明、母版文本、后面的标题或文档标题</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>运行期间不显示错误对话框：每个失败都显示在“新名称”列、其工具提示和报告中</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>写入重命名副本的文件夹</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>两个文件之间等待的秒数，最多一天；留空或 0：不暂停</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>将列表中的每个文件以新名称复制到输出文件夹；运行期间，在当前文件之后停止</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>当前文件及运行进度</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>重命名方式</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>名称中的字符</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>每个文件之间的暂停秒数</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>队列状态</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>保存报告(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>复制报告(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>移除所选项(&amp;R)</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>移除已完成项(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>打开所在文件夹(&amp;O)</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>显示副本(&amp;Y)</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>停止重命名(&amp;R)</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>第 %1 个文件，共 %2 个</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>队列中有 %n 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>队列中有 %n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>添加文件 - 按住 Ctrl 键可选择多个文件</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>演示文稿 (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Deckwright 报告 %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>无法将报告写入 %1。</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>是否让本软件打开存放这些示例文件的文件夹（以便在使用前查看它们）？</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>输入要加载的文件扩展名：<byte value="xd"/><byte value="xd"/>（* 表示所有文件，txt 表示所有 txt 文件，doc 表示所有 doc 文件，依此类推）</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>在输出文件夹中保留文件夹结构(&amp;K)</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>名称模式(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>撤销上次运行(&amp;U)...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>用词构成名称的格式：{text} 为这些词，{name} 为文件名，{folder} 为其所在文件夹，{modified} 为其修改日期，{created} 和 {author} 为演示文稿本身记录的创建日期和作者，{slides} 为其幻灯片数，{n} 为其在列表中的序号；例如 &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>整个添加的文件夹中的文件会放入输出文件夹中相同的子文件夹</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>删除上次运行生成的副本（仅限此后无人更改过的副本）</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>计划 %1 个，已存在 %2 个，无文本 %3 个，失败 %4 个，已跳过 %5 个</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>没有可撤销的运行：尚无任何运行生成过副本。</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
未删除任何内容。</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>没有可撤销的内容：上次运行复制到 %1 的副本均已不再保持原样（%2）。</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>是否撤销 %1 复制到 %2 的运行？<byte value="xd"/>
这将删除该次运行生成且此后无人更改过的 %n 个副本；原已存在的文件和此后更改过的副本将保留。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>（已存在）</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>（无文本）</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>失败：%1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>（已跳过）</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 第 %2 步：%3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>文字来源：%1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>PowerPoint 文件</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>新名称</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>计划：在生成副本之前不会写入任何内容</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>由您输入的名称</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>已编号：%1 使用了此文件本应获得的名称</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>已重命名 %1 个，已存在 %2 个，无文本 %3 个，失败 %4 个</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>PowerPoint 可能已打开。建议先关闭 PowerPoint。<byte value="xd"/>如有必要：Ctrl+Alt+Del &gt; 任务管理器 &gt; POWERPNT.EXE。<byte value="xd"/>
<byte value="xd"/>
是否仍要继续？</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>必须是数字。</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>未添加任何文件。</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>文件夹不存在。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>“每个文件之间暂停”中的暂停必须是 0 到 %1 之间的秒数；“%2”不是。留空表示不暂停。</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>输入 X</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>输入 X 值</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>输入 Y</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>输入 Y 值</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>第 %1 个文件，共 %2 个：%3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>完成。</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>是否将 %1 个文件以显示的名称复制到 %2？</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>%n 个失败：请查看列表</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>进度条</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>不再显示错误对话框(&amp;D)</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>请在“选项”的字符列表中选择“转写为纯拉丁字母”，以得到输出文件夹接受的名称。</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>无法使用名称模式：%1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
复制将继续，但此次运行无法撤销。</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>预览期间选项已更改：请单击“开始重命名”重新预览。</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>没有要复制的文件。</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>没有要复制的文件：%1。</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>已存在 %n 个</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>已存在 %n 个</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>无文本 %n 个</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>无文本 %n 个</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>失败 %n 个</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>已跳过 %n 个</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>已跳过 %n 个</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>为区分名称而编号 %n 个</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>为区分名称而编号 %n 个</translation>
    </message>
</context>
</TS>
