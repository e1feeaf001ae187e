<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Dialogs</name>
    <message>
        <source>The folder %1 could not be opened: no file manager answered.</source>
        <translation>フォルダー %1 を開けませんでした: ファイル マネージャーが応答しませんでした。</translation>
    </message>
</context>
<context>
    <name>FailureKind</name>
    <message>
        <source>%1</source>
        <comment>not a presentation</comment>
        <translation>このファイルはプレゼンテーションではありません (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>damaged</comment>
        <translation>このファイルは破損しています (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>password-protected</comment>
        <translation>このプレゼンテーションはパスワードで保護されています (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>PowerPoint 95 or older</comment>
        <translation>このプレゼンテーションは PowerPoint 95 以前で保存されています (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>past a reading limit</comment>
        <translation>このファイルは大きすぎるか複雑すぎて読み取れません (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>no slides</comment>
        <translation>このプレゼンテーションにはスライドがありません (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the slide asked for is missing</comment>
        <translation>指定したスライドがありません (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>presentation not open</comment>
        <translation>プレゼンテーションが開かれていません (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>the file changed while being read or copied</comment>
        <translation>読み取りまたはコピーの途中でファイルが変更されました (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>name refused by the output folder</comment>
        <translation>出力フォルダーがこの名前を受け付けません (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>path too long</comment>
        <translation>コピーのパスが長すぎます (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>read or write refused by the system</comment>
        <translation>システムが読み取りまたは書き込みを拒否しました (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>disk full</comment>
        <translation>ディスクがいっぱいです (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>too many open files</comment>
        <translation>開いているファイルが多すぎます (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>out of memory</comment>
        <translation>メモリが不足しています (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>cancelled</comment>
        <translation>キャンセルされました (%1)</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>unexpected</comment>
        <translation>予期しないエラー (%1)</translation>
    </message>
</context>
<context>
    <name>RenameMode</name>
    <message>
        <source>Rename by x first word(s)</source>
        <translation>最初の x 語で名前を変更</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in header</source>
        <translation>ヘッダーの最初の x 語で名前を変更</translation>
    </message>
    <message>
        <source>Rename by x first word(s) in footer</source>
        <translation>フッターの最初の x 語で名前を変更</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide 2</source>
        <translation>スライド 2 の最初の x 語で名前を変更</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on last slide</source>
        <translation>最後のスライドの最初の x 語で名前を変更</translation>
    </message>
    <message>
        <source>Rename by x first word(s) on slide y</source>
        <translation>スライド y の最初の x 語で名前を変更</translation>
    </message>
    <message>
        <source>Rename by x first word(s) of the title</source>
        <translation>タイトルの最初の x 語で名前を変更</translation>
    </message>
</context>
<context>
    <name>RenameRun</name>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation>%2 個中 %1 個のファイルで停止しました。</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>アプリケーション エラー</translation>
    </message>
</context>
<context>
    <name>deckwright::MainWindow</name>
    <message>
        <source>The presentations to rename, copied in this order. Drop files or folders here; double-click or press Delete to remove the selected ones; drag an entry to move it; click a column&apos;s header to sort.
The New Name column shows what the last run made of each file: its new name, &quot;(already there)&quot;, &quot;(no text)&quot; or why it failed; its tooltip says where the words came from.</source>
        <translation>名前を変更するプレゼンテーション。この順にコピーされます。ここにファイルやフォルダーをドロップします。ダブルクリックするか Delete キーを押すと選択した項目を削除し、項目をドラッグすると移動し、列の見出しをクリックすると並べ替えます。
「新しい名前」列には、前回の実行で各ファイルがどうなったか (新しい名前、「(既に存在)」、「(テキストなし)」、または失敗の理由) が表示されます。ツールヒントには語句の取得元が表示されます。</translation>
    </message>
    <message>
        <source>PowerPoint is not installed on this computer. You need to have it installed to use this software without error.</source>
        <translation>このコンピューターには PowerPoint がインストールされていません。このソフトウェアをエラーなく使うには、PowerPoint のインストールが必要です。</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>フォルダーを選択してください:</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>アプリケーション エラー</translation>
    </message>
    <message>
        <source>Queued presentations</source>
        <translation>キュー内のプレゼンテーション</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Preview names before copying</source>
        <translation>コピーの前に名前をプレビュー(&amp;P)</translation>
    </message>
    <message>
        <source>Show &amp;errors in the list only</source>
        <translation>エラーをリストにのみ表示(&amp;E)</translation>
    </message>
    <message>
        <source>Read text &amp;inside groups, tables and diagrams</source>
        <translation>グループ、表、図の中のテキストも読む(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;When there is no text, look further</source>
        <translation>テキストがないときはさらに探す(&amp;W)</translation>
    </message>
    <message>
        <source>Basic letters only (accents dropped)</source>
        <translation>基本の文字のみ (アクセントを除去)</translation>
    </message>
    <message>
        <source>Keep every letter</source>
        <translation>すべての文字を残す</translation>
    </message>
    <message>
        <source>Spell in plain Latin letters</source>
        <translation>単純なラテン文字に書き換える</translation>
    </message>
    <message>
        <source>Letters in names, for a title &quot;Présentation générale&quot; or &quot;Привет мир&quot;:
Basic letters only: &quot;Prsentation gnrale&quot;, &quot;?????? ???&quot;
Keep every letter: &quot;Présentation générale&quot;, &quot;Привет мир&quot;
Spell in plain Latin letters: &quot;Presentation generale&quot;, &quot;Privet mir&quot;</source>
        <translation>名前に使う文字。タイトルが「Présentation générale」や「Привет мир」の場合:
基本の文字のみ: 「Prsentation gnrale」、「?????? ???」
すべての文字を残す: 「Présentation générale」、「Привет мир」
単純なラテン文字に書き換える: 「Presentation generale」、「Privet mir」</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>プログレス バー</translation>
    </message>
    <message>
        <source>&amp;Add PowerPoint File(s)</source>
        <translation>PowerPoint ファイルを追加(&amp;A)</translation>
    </message>
    <message>
        <source>Add All File(s) In &amp;Folder</source>
        <translation>フォルダー内のファイルをすべて追加(&amp;F)</translation>
    </message>
    <message>
        <source>Start &amp;Renaming</source>
        <translation>名前の変更を開始(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>リストをクリア(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Load Sample/Example Files</source>
        <translation>サンプル ファイルを読み込む(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Save Results To This Folder</source>
        <translation>結果をこのフォルダーに保存(&amp;S)</translation>
    </message>
    <message>
        <source>Pause &amp;Between Each File</source>
        <translation>ファイル間の待機時間(&amp;B)</translation>
    </message>
    <message>
        <source>secon&amp;ds</source>
        <translation>秒(&amp;D)</translation>
    </message>
    <message>
        <source>Choose presentation files to add to the list</source>
        <translation>リストに追加するプレゼンテーション ファイルを選択します</translation>
    </message>
    <message>
        <source>Add every file of one extension in a folder and its subfolders</source>
        <translation>フォルダーとそのサブフォルダーから、指定した拡張子のファイルをすべて追加します</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>リストからすべてのファイルを削除します</translation>
    </message>
    <message>
        <source>Add the sample presentations that come with the program</source>
        <translation>プログラムに付属するサンプル プレゼンテーションを追加します</translation>
    </message>
    <message>
        <source>Where each copy&apos;s name comes from</source>
        <translation>各コピーの名前をどこから取るか</translation>
    </message>
    <message>
        <source>Read every file and show the names first, then ask before copying anything</source>
        <translation>すべてのファイルを読んで先に名前を表示し、コピーする前に確認します</translation>
    </message>
    <message>
        <source>Also read the text inside groups, tables, diagrams and chart titles</source>
        <translation>グループ、表、図、グラフ タイトルの中のテキストも読みます</translation>
    </message>
    <message>
        <source>When the chosen place holds no text, take the title, other text on the slide, pictures&apos; descriptions, the master&apos;s text, later titles or the document&apos;s title</source>
        <translation>選んだ場所にテキストがないときは、タイトル、スライド上のほかのテキスト、画像の説明、マスターのテキスト、後のスライドのタイトル、またはドキュメントのタイトルを使います</translation>
    </message>
    <message>
        <source>Show no error boxes during a run: each failure shows in the New Name column, its tooltip and the report</source>
        <translation>実行中にエラー ダイアログを表示しません。失敗はそれぞれ「新しい名前」列、そのツールヒント、レポートに表示されます</translation>
    </message>
    <message>
        <source>The folder the renamed copies are written to</source>
        <translation>名前を変更したコピーを書き込むフォルダー</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>出力フォルダーを選択します</translation>
    </message>
    <message>
        <source>Seconds to wait between two files, up to a day; empty or 0: no pause</source>
        <translation>2 つのファイルの間に待つ秒数 (最大 1 日)。空または 0: 待機なし</translation>
    </message>
    <message>
        <source>Copy every listed file into the output folder under its new name; during a run, stop after the file in hand</source>
        <translation>リストの各ファイルを新しい名前で出力フォルダーにコピーします。実行中は、処理中のファイルの後で停止します</translation>
    </message>
    <message>
        <source>The file in hand and how far the run has come</source>
        <translation>処理中のファイルと実行の進み具合</translation>
    </message>
    <message>
        <source>Rename mode</source>
        <translation>名前の変更方法</translation>
    </message>
    <message>
        <source>Letters in names</source>
        <translation>名前に使う文字</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>出力フォルダーを選択</translation>
    </message>
    <message>
        <source>Pause between each file, in seconds</source>
        <translation>ファイル間の待機時間 (秒)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>Queue status</source>
        <translation>キューの状態</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>レポートを保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>レポートをコピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>選択した項目を削除(&amp;R)</translation>
    </message>
    <message>
        <source>Remove &amp;Finished</source>
        <translation>完了した項目を削除(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open Containing Folder</source>
        <translation>元のフォルダーを開く(&amp;O)</translation>
    </message>
    <message>
        <source>Show Cop&amp;y</source>
        <translation>コピーを表示(&amp;Y)</translation>
    </message>
    <message>
        <source>Stop &amp;Renaming</source>
        <translation>名前の変更を停止(&amp;R)</translation>
    </message>
    <message>
        <source>File %1 of %2</source>
        <translation>ファイル %1 / %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file queued</source>
        <translation>
            <numerusform>キュー内のファイル: %n 個</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files queued</source>
        <translation>
            <numerusform>キュー内のファイル: %n 個</numerusform>
        </translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>ファイルの追加 - Ctrl キーを押しながら複数のファイルを選択できます</translation>
    </message>
    <message>
        <source>Presentations (%1)</source>
        <translation>プレゼンテーション (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Deckwright report %1.csv</source>
        <translation>Deckwright レポート %1.csv</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>レポートを保存</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>The report could not be written to %1.</source>
        <translation>レポートを %1 に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>サンプル ファイルが保存されているフォルダーを開きますか? (使う前に内容を確認できます)</translation>
    </message>
    <message>
        <source>Enter file extension to load:<byte value="xd"/><byte value="xd"/>(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>読み込むファイルの拡張子を入力してください:<byte value="xd"/><byte value="xd"/>(* はすべてのファイル、txt はすべての txt ファイル、doc はすべての doc ファイル、など)</translation>
    </message>
    <message>
        <source>&amp;Keep the folders&apos; tree in the output</source>
        <translation>フォルダー構成を出力フォルダーでも保持する(&amp;K)</translation>
    </message>
    <message>
        <source>Name pa&amp;ttern</source>
        <translation>名前のパターン(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run...</source>
        <translation>前回の実行を元に戻す(&amp;U)...</translation>
    </message>
    <message>
        <source>The name around the words: {text} the words, {name} the file&apos;s name, {folder} its folder, {modified} its date, {created} and {author} the deck&apos;s own, {slides} its slide count, {n} its number in the list; e.g. &quot;{folder} - {text}&quot;</source>
        <translation>語句を囲む名前の形式: {text} は語句、{name} はファイル名、{folder} はそのフォルダー、{modified} はその更新日、{created} と {author} はプレゼンテーション自体に記録された作成日と作成者、{slides} はスライド数、{n} はリスト内の番号です。例: &quot;{folder} - {text}&quot;</translation>
    </message>
    <message>
        <source>Files of a folder added whole land in the same sub-folders of the output folder</source>
        <translation>フォルダーごと追加したファイルは、出力フォルダー内の同じサブフォルダーに入ります</translation>
    </message>
    <message>
        <source>Remove the copies the last run made, where nobody changed them since</source>
        <translation>前回の実行で作成したコピーのうち、その後誰も変更していないものを削除します</translation>
    </message>
    <message>
        <source>%1 planned, %2 already there, %3 without text, %4 failed, %5 left out</source>
        <translation>予定 %1 件、既に存在 %2 件、テキストなし %3 件、失敗 %4 件、スキップ %5 件</translation>
    </message>
    <message>
        <source>No run to undo: no run has made copies yet.</source>
        <translation>元に戻す実行がありません。まだどの実行もコピーを作成していません。</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
Nothing was removed.</source>
        <translation>%1<byte value="xd"/>
何も削除されませんでした。</translation>
    </message>
    <message>
        <source>Nothing to undo: no copy of the last run into %1 is still as it made it (%2).</source>
        <translation>元に戻すものがありません。前回の実行で %1 に作成したコピーは、どれも作成時のままではありません (%2)。</translation>
    </message>
    <message numerus="yes">
        <source>Undo the run of %1 into %2?<byte value="xd"/>
It removes the %n copies it made that nobody changed since; files that were already there and copies changed since stay.</source>
        <translation>
            <numerusform>%1 の %2 への実行を元に戻しますか?<byte value="xd"/>
その実行で作成し、その後誰も変更していない %n 個のコピーを削除します。既に存在していたファイルと、その後変更されたコピーはそのまま残ります。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>deckwright::QueueModel</name>
    <message>
        <source>(already there)</source>
        <translation>(既に存在)</translation>
    </message>
    <message>
        <source>(no text)</source>
        <translation>(テキストなし)</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>失敗: %1</translation>
    </message>
    <message>
        <source>(skipped)</source>
        <translation>(スキップ)</translation>
    </message>
    <message>
        <source>%1 step %2: %3</source>
        <translation>%1 ステップ %2: %3</translation>
    </message>
    <message>
        <source>Text from: %1</source>
        <translation>テキストの取得元: %1</translation>
    </message>
    <message>
        <source>PowerPoint File(s)</source>
        <translation>PowerPoint ファイル</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>新しい名前</translation>
    </message>
    <message>
        <source>Planned: nothing is written until the copies are made</source>
        <translation>予定: コピーを作成するまで何も書き込まれません</translation>
    </message>
    <message>
        <source>Name typed by you</source>
        <translation>ユーザーが入力した名前</translation>
    </message>
    <message>
        <source>Numbered: %1 has the name it would have had</source>
        <translation>番号付き: このファイルに付くはずだった名前を %1 が使っています</translation>
    </message>
</context>
<context>
    <name>deckwright::RenameRun</name>
    <message>
        <source>%1 renamed, %2 already there, %3 without text, %4 failed</source>
        <translation>名前変更 %1 件、既に存在 %2 件、テキストなし %3 件、失敗 %4 件</translation>
    </message>
    <message>
        <source>PowerPoint may be open. It is recommended that you close PowerPoint first.<byte value="xd"/>Use Ctrl+Alt+Del &gt; Task Manager &gt; POWERPNT.EXE if necessary.<byte value="xd"/>
<byte value="xd"/>
Would you like to proceed anyway?</source>
        <translation>PowerPoint が開いている可能性があります。先に PowerPoint を閉じることをお勧めします。<byte value="xd"/>必要であれば: Ctrl+Alt+Del &gt; タスク マネージャー &gt; POWERPNT.EXE。<byte value="xd"/>
<byte value="xd"/>
このまま続行しますか?</translation>
    </message>
    <message>
        <source>Must be numeric.</source>
        <translation>数値を入力してください。</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>ファイルが追加されていません。</translation>
    </message>
    <message>
        <source>Folder does not exist. Please select another folder.</source>
        <translation>フォルダーが存在しません。別のフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>The pause in &quot;Pause Between Each File&quot; must be a number of seconds from 0 to %1; &quot;%2&quot; is not. Leave the box empty for no pause.</source>
        <translation>「ファイル間の待機時間」には 0 から %1 までの秒数を指定してください。「%2」は秒数ではありません。待機しない場合は空欄にしてください。</translation>
    </message>
    <message>
        <source>Enter X</source>
        <translation>X を入力してください</translation>
    </message>
    <message>
        <source>Input X</source>
        <translation>X の入力</translation>
    </message>
    <message>
        <source>Enter Y</source>
        <translation>Y を入力してください</translation>
    </message>
    <message>
        <source>Input Y</source>
        <translation>Y の入力</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>ファイル %1 / %2: %3</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>完了しました。</translation>
    </message>
    <message>
        <source>Copy %1 files into %2 under the names shown?</source>
        <translation>%1 個のファイルを表示された名前で %2 にコピーしますか?</translation>
    </message>
    <message numerus="yes">
        <source>%n failed: see the list</source>
        <translation>
            <numerusform>失敗 %n 件: リストを参照してください</numerusform>
        </translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>プログレス バー</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show error boxes again</source>
        <translation>今後エラー ダイアログを表示しない(&amp;D)</translation>
    </message>
    <message>
        <source>Choose &quot;Spell in plain Latin letters&quot; in the letters list of the Options to give names it accepts.</source>
        <translation>出力フォルダーが受け付ける名前にするには、オプションの文字の一覧で「単純なラテン文字に書き換える」を選んでください。</translation>
    </message>
    <message>
        <source>The name pattern cannot be used: %1</source>
        <translation>名前のパターンを使用できません: %1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The copies go on, but this run cannot be undone.</source>
        <translation>%1<byte value="xd"/>
コピーは続行しますが、この実行は元に戻せません。</translation>
    </message>
    <message>
        <source>The options changed during the preview: press Start for a fresh one.</source>
        <translation>プレビュー中にオプションが変更されました。「名前の変更を開始」を押して、もう一度プレビューしてください。</translation>
    </message>
    <message>
        <source>Nothing to copy.</source>
        <translation>コピーするものがありません。</translation>
    </message>
    <message>
        <source>Nothing to copy: %1.</source>
        <translation>コピーするものがありません: %1。</translation>
    </message>
    <message>
        <source>%n is already there</source>
        <translation>既に存在 %n 件</translation>
    </message>
    <message>
        <source>%n are already there</source>
        <translation>既に存在 %n 件</translation>
    </message>
    <message>
        <source>%n has no text</source>
        <translation>テキストなし %n 件</translation>
    </message>
    <message>
        <source>%n have no text</source>
        <translation>テキストなし %n 件</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>失敗 %n 件</translation>
    </message>
    <message>
        <source>%n is left out</source>
        <translation>スキップ %n 件</translation>
    </message>
    <message>
        <source>%n are left out</source>
        <translation>スキップ %n 件</translation>
    </message>
    <message>
        <source>%n gets a number to keep names apart</source>
        <translation>名前を区別するため番号付き %n 件</translation>
    </message>
    <message>
        <source>%n get a number to keep names apart</source>
        <translation>名前を区別するため番号付き %n 件</translation>
    </message>
</context>
</TS>
