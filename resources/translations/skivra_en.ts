<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>skivra</name>
    <message>
        <location filename="../../src/app/skivra.cpp"/>
        <source>すでに起動しています</source>
        <translation>Skivra is already running</translation>
    </message>
    <message>
        <location filename="../../src/app/skivra.cpp"/>
        <source>このデスクトップはレイヤーシェルに対応していないため、ビデオが壁紙として見えないことがあります</source>
        <translation>This desktop has no layer shell, so the video may not show as the wallpaper</translation>
    </message>
    <message>
        <location filename="../../src/core/CMakeLists.txt"/>
        <source>壁紙の代わりに動画を再生するメディアプレーヤー</source>
        <translation>A media player that plays video in place of the wallpaper</translation>
    </message>
    <message>
        <location filename="../../src/core/lists/myWStrings.cpp"/>
        <source>文字列リストは重複を許しません</source>
        <translation>The list does not allow duplicate entries</translation>
    </message>
    <message>
        <location filename="../../src/core/lists/myWStrings.cpp"/>
        <source>データが大きすぎて操作が完了できませんでした</source>
        <translation>The data is too large; the operation could not be completed</translation>
    </message>
    <message>
        <location filename="../../src/core/lists/myWStrings.cpp"/>
        <source>操作が完了できませんでした</source>
        <translation>The operation could not be completed</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myInfoTexts.cpp"/>
        <source>%s秒</source>
        <translation>%s s</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myInfoTexts.h"/>
        <source>アルバム</source>
        <translation>Album</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myInfoTexts.h"/>
        <source>アーティスト</source>
        <translation>Artist</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myInfoTexts.h"/>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myInfoTexts.h"/>
        <source>ファイル情報</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myInfoTexts.h"/>
        <source>ファイルが存在しません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>ビデオ表示ウィンドウの取得に失敗しました&#xd;ビデオを表示できません</source>
        <translation>Could not get a window to show the video in&#xd;The video cannot be shown</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>Skivra表示用の設定に失敗しました&#xd;ビデオを壁紙にできません</source>
        <translation>Could not set up the desktop for Skivra&#xd;The video cannot become the wallpaper</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>Skivra表示用の設定に失敗しました。ビデオを壁紙にできません</source>
        <translation>Could not set up the desktop for Skivra. The video cannot become the wallpaper</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>&#xd;は再生できないためリストから削除します&#xd;よろしいですか</source>
        <translation>&#xd;cannot be played and will be removed from the list&#xd;Do you want to go on?</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>%s をリストから削除しました</source>
        <translation>Removed %s from the list</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>%s が見つからないため飛ばしました</source>
        <translation>Skipped %s, which was not found</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>今の壁紙を保存できないため、壁紙を置き換えませんでした</source>
        <translation>The wallpaper was not replaced because the current one could not be saved</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>デスクトップのアイコン表示がビデオを覆っているため、ビデオが見えません</source>
        <translation>The video cannot be seen because the desktop icons cover it</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlayerController.h"/>
        <source>再生できるファイルがリストにありません</source>
        <translation>The list holds no file that can be played</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlaylistCommands.h"/>
        <source>選択ファイルをリストから削除します&#xd;よろしいですか</source>
        <translation>The selected files will be removed from the list&#xd;Do you want to go on?</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlaylistCommands.h"/>
        <source>リストをクリアします&#xd;よろしいですか</source>
        <translation>The list will be cleared&#xd;Do you want to go on?</translation>
    </message>
    <message>
        <location filename="../../src/core/player/myPlaylistCommands.h"/>
        <source>ソートエラー</source>
        <translation>Sort error</translation>
    </message>
    <message>
        <location filename="../../src/ui/widgets/myHelpVersionInfo.cpp"/>
        <source>バージョン情報</source>
        <translation>Version Information</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>ビデオ情報</source>
        <translation>Video information</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>ビデオの情報</source>
        <translation>Information about the video</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>ボリューム</source>
        <translation>Volume</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>現在位置/長さ</source>
        <translation>Position/Length</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>現在位置/メディアの長さ</source>
        <translation>Current position/length of the media</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>フォルダを開く</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/main.cpp"/>
        <source>選択フォルダのみ開く</source>
        <translation>Open This Folder Only</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルを開く</source>
        <translation>Open files</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>フォルダを開く(&amp;F)...</source>
        <translation>Open &amp;Folder...</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>サブフォルダ中のファイルも含めて開く</source>
        <translation>Open a folder with the files in its subfolders</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>選択フォルダのみ開く(&amp;D)...</source>
        <translation>Open This Fol&amp;der Only...</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>選択したフォルダのみ開く</source>
        <translation>Open the files of the chosen folder only</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>プログラム終了</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生/一時停止</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生/一時停止(&amp;P)</source>
        <translation>&amp;Play/Pause</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>リプレイ(&amp;R)</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>前のメディアを再生</source>
        <translation>Play the previous file</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>前へ(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>次のメディアを再生</source>
        <translation>Play the next file</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>次へ(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>30秒バック</source>
        <translation>Back 30 s</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>30秒戻す</source>
        <translation>Go back 30 seconds</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>30秒スキップ</source>
        <translation>Skip 30 s</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ミュート</source>
        <translation>Mute</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ミュート(&amp;M)</source>
        <translation>&amp;Mute</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>リスト</source>
        <translation>List</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生中のファイルをリストから削除(&amp;F)</source>
        <translation>Delete the Playing &amp;File from the List</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>現在再生しているファイルをリストから削除</source>
        <translation>Delete the file now playing from the list</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>選択ファイルをリストから削除(&amp;D)</source>
        <translation>&amp;Delete Selected Files from the List</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>選択しているファイルをリストから削除</source>
        <translation>Delete the selected files from the list</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>リストをクリア</source>
        <translation>Clear the list</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>リストをクリア(&amp;C)</source>
        <translation>&amp;Clear the List</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルのフォルダ名も表示</source>
        <translation>Show the folders of the files too</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>フォルダ名も表示(&amp;P)</source>
        <translation>Show Folder &amp;Paths</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生中のファイルへ移動(&amp;G)</source>
        <translation>&amp;Go to the Playing File</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生中のファイルへ移動</source>
        <translation>Go to the file now playing</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ソート</source>
        <translation>Sort</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ソート(&amp;S)</source>
        <translation>&amp;Sort</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>リストのソート</source>
        <translation>Sort the list</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイル名でソート</source>
        <translation>Sort by file name</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイル名でソート(&amp;F)</source>
        <translation>Sort by &amp;File Name</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルのフォルダ名でソート</source>
        <translation>Sort by the folders of the files</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>フォルダ名でソート(&amp;L)</source>
        <translation>Sort by Fo&amp;lder</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルの名前でソート</source>
        <translation>Sort by the names of the files</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>名前でソート(&amp;N)</source>
        <translation>Sort by &amp;Name</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルの種類でソート</source>
        <translation>Sort by the extensions of the files</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>種類でソート(&amp;E)</source>
        <translation>Sort by &amp;Extension</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルサイズでソート</source>
        <translation>Sort by file size</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルサイズでソート(&amp;Z)</source>
        <translation>Sort by Si&amp;ze</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>作成日でソート(&amp;C)</source>
        <translation>Sort by &amp;Creation Date</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルが作成された日時でソート</source>
        <translation>Sort by the time the files were created</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>更新日でソート(&amp;U)</source>
        <translation>Sort by Date Modified (&amp;U)</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ファイルが更新された日時でソート</source>
        <translation>Sort by the time the files were last modified</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>シャッフル(&amp;S)</source>
        <translation>&amp;Shuffle</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ランダムに並べ替え</source>
        <translation>Put the list in random order</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ランダム再生</source>
        <translation>Random play</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ランダム再生(&amp;R)</source>
        <translation>&amp;Random Play</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生できないファイルを確認(&amp;E)</source>
        <translation>Confirm Unplayable Fil&amp;es</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>再生できないファイルを確認</source>
        <translation>Ask before removing a file that cannot be played</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>情報パネルを表示</source>
        <translation>Show the information panel</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>情報パネルを表示(&amp;I)</source>
        <translation>Show the &amp;Info Panel</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>アイコンを通知領域に表示(&amp;T)</source>
        <translation>Show an Icon in the No&amp;tification Area</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>アイコンを通知領域に表示する</source>
        <translation>Show an icon in the notification area</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ステータスバーを表示</source>
        <translation>Show the status bar</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ステータスバーを表示(&amp;S)</source>
        <translation>Show the &amp;Status Bar</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>Skivra ヘルプ(&amp;H)</source>
        <translation>Skivra &amp;Help</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>ヘルプの表示</source>
        <translation>Show the help</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainActions.h"/>
        <source>バージョン情報(&amp;V)</source>
        <translation>&amp;Version Information</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainIntake.h"/>
        <source>取得ファイルがありませんでした</source>
        <translation>No files were found</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>元のサイズに戻す(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>最小化(&amp;N)</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>リスト(&amp;L)</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainMenus.cpp"/>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainSettings.h"/>
        <source>設定ファイルを保存できませんでした</source>
        <translation>Could not save the settings file</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainSettings.h"/>
        <source>プレイリストを保存できませんでした</source>
        <translation>Could not save the playlist</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainSettings.h"/>
        <source>設定ファイルを読み込めませんでした</source>
        <translation>Could not read the settings file</translation>
    </message>
    <message>
        <location filename="../../src/ui/window/mainSettings.h"/>
        <source>プレイリストを読み込めませんでした</source>
        <translation>Could not read the playlist</translation>
    </message>
</context>
</TS>
